#pragma once

#include "toolsubcommand.h"

#include <QList>

class QSize;
class TzProfileItem;
class TzOutputCheck;
class ToolInterrupt;
class QObject;

// "tzprofile verify": encodes a generated clip with the catalogue's profiles
// through the engine and checks with ffprobe that each output is what the
// profile says.
class VerifyCommand : public ToolSubcommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(VerifyCommand)

public:
    VerifyCommand(QTextStream &out, QTextStream &err);

    int run(const QStringList &arguments);

    // What the output of settings, encoded from an input of inputSize shown
    // at inputAspect and running at inputRate fps, differs in from what they
    // say; empty when nothing. The bitrate counts only where the output was
    // read with its packets.
    static QString mismatch(const TzProfileItem &settings, const TzOutputCheck &probe, const QSize &inputSize,
                            double inputAspect, double inputRate);

private:
    struct Case {
        TzProfileItem *settings = nullptr;
        QString change;
        QString result;
        bool failed = false;
        bool refused = false;
    };

    bool loadProfiles(const QString &dbPath, const QList<int> &setIDs, QObject *owner, QList<TzProfileItem *> *profiles);
    void addChoiceCases(TzProfileItem *profile, QObject *owner);
    bool makeClip(const QString &ffmpeg, const QString &path);
    void encodeAll(const QString &clipPath, const QString &folder, int jobs, ToolInterrupt *interrupt);
    void printTable(bool failuresOnly);
    int printSummary(bool withChoices);

    QList<Case> m_cases;
};
