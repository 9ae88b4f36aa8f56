#pragma once

#include "toolsubcommand.h"

#include <QVector>

class TzConversionQueue;
class TzMediaProbe;
class TzProfileItem;

// "tzprofile convert": converts files with one profile of a catalogue through
// the engine's queue, telling each file's progress and the batch's as it
// goes; the batch may be kept in a file and resumed.
class ConvertCommand : public ToolSubcommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ConvertCommand)

public:
    ConvertCommand(QTextStream &out, QTextStream &err);

    int run(const QStringList &arguments);

private:
    static QVector<TzMediaProbe> probeAll(const QStringList &inputs);
    static void waitForProbes(const TzConversionQueue &queue);
    static TzMediaProbe probeOf(const TzConversionQueue &queue, int id);
    // Tells why input cannot be converted with profile, if it cannot.
    bool refuse(const TzProfileItem &profile, const QString &input, const TzMediaProbe &probe);
    // The inputs not refused, each probed here (for a plan, which runs no queue).
    QStringList usableInputs(const TzProfileItem &profile, const QStringList &inputs, int *refused);
    int convert(const TzProfileItem *profile, const QStringList &inputs, const QString &outputFolder, int jobs,
                const QString &queueFile);
    static bool isQueued(const TzConversionQueue &queue, const QString &input, const QString &outputFolder);

    bool m_terminal = false;
};
