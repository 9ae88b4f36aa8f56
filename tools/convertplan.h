#pragma once

#include "toolsubcommand.h"

class QJsonObject;
class TzProfileItem;
class ToolProfileSet;

// "tzprofile convert --plan" and "--check-plan": a batch of conversions
// written as one JSON line each, for a runner that spreads them over many
// machines, and the check of what such a run left behind.
class ConvertPlan : public ToolSubcommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ConvertPlan)

public:
    ConvertPlan(QTextStream &out, QTextStream &err);

    // One line per input, outputs named as convert names them; filePath
    // "-" is standard output. An exit status of ToolCommands.
    int write(const QString &filePath, const TzProfileItem &profile, const QStringList &inputs,
              const QString &outputFolder);
    // Probes the output of every line of the plan at filePath against the
    // line's profile in set, jobs outputs at once.
    int check(const QString &filePath, ToolProfileSet &set, int jobs);

    // The argument as a POSIX shell reads it back as one word.
    static QString shellQuoted(const QString &argument);

private:
    bool entryFor(const TzProfileItem &profile, const QString &input, const QString &output, QJsonObject *entry);
    // Why the output of entry is not what profile makes; empty when it is.
    static QString problemOf(const QJsonObject &entry, const TzProfileItem *profile);
};
