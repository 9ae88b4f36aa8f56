#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

class TzProfileItem;

// "tzprofile convert": converts files with one profile of a catalogue through
// the engine's queue, with a progress line on the terminal.
class ConvertCommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ConvertCommand)

public:
    ConvertCommand(QTextStream &out, QTextStream &err);

    int run(const QStringList &arguments);

private:
    QStringList usableInputs(const TzProfileItem &profile, const QStringList &inputs, int *refused);
    void showProgress(int done, int total, double fraction);
    int fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
    bool m_terminal = false;
};
