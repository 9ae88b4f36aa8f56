/*
 * Turns a batch of conversions into JSON lines for a runner, and later judges the files such a run
 * produced. Writing goes input by input: a free output name is chosen, the engine's arguments are
 * built and quoted into one shell command, and the finished lines are written in one go at the
 * end. Checking reads the lines back, looks up each profile on the calling thread, probes the
 * outputs in a thread pool and then reports in the plan's order. The two halves meet in the keys
 * input, output and profile, so these must be changed together.
 */
#include "convertplan.h"

#include "toolcommands.h"
#include "toolprofileset.h"
#include "tzoutputcheck_p.h"
#include "verifycommand.h"

#include <TzConversionQueue>
#include <TzEngineCommand>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThreadPool>

namespace {

// Shorter than the whole duration by more than a container's rounding: a run
// that was stopped half way.
bool isCutShort(double output, double input)
{
    // For a 100 s input the limit is 90 s: an output of 89 s counts as cut short, one of 89.6 s
    // gives 90.1 and passes. The half second matters for short clips, where 3.2 s of 4 s still
    // passes (3.7 against 3.6). A duration of 0 on either side gives no verdict.
    return input > 0 && output > 0 && output + 0.5 < input * 0.9;
}

} // namespace

ConvertPlan::ConvertPlan(QTextStream &out, QTextStream &err)
    : ToolSubcommand(out, err)
{
}

QString ConvertPlan::shellQuoted(const QString &argument)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@%-]+$"));
    // The pattern needs at least one character, so an empty argument falls through and comes back
    // as '' instead of vanishing from the command.
    if (plain.match(argument).hasMatch())
        return argument;
    QString quoted = argument;
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool ConvertPlan::entryFor(const TzProfileItem &profile, const QString &input, const QString &output,
                           QJsonObject *entry)
{
    QStringList arguments;
    QString error;
    if (!TzEngineCommand::build(profile, nullptr, input, output, &arguments, &error)) {
        m_err << "tzprofile: " << ToolCommands::printable(tr("%1: %2").arg(profile.name(), error)) << '\n';
        return false;
    }
    // As convert runs it: only errors reach the runner's log.
    arguments = QStringList {QStringLiteral("-loglevel"), QStringLiteral("error")} + arguments;
    // The program's name is part of the command only; the arguments stored beside it start with
    // -loglevel.
    QStringList words {QStringLiteral("ffmpeg")};
    for (const QString &argument : qAsConst(arguments))
        words.append(shellQuoted(argument));
    const QString command = words.join(QLatin1Char(' '));
    // A runner reads one command a line: a line break, or any other control
    // character, in a name would split or garble the command it is part of.
    if (ToolCommands::printable(command) != command) {
        m_err << "tzprofile: "
              << tr("%1: cannot be planned: its name or the profile's parameters hold a control character, which would "
                    "break the command line")
                     .arg(ToolCommands::printable(QDir::toNativeSeparators(input)))
              << '\n';
        return false;
    }
    *entry = QJsonObject {{QStringLiteral("input"), input},
                          {QStringLiteral("output"), output},
                          {QStringLiteral("profile"), profile.profileID()},
                          {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                          {QStringLiteral("command"), command}};
    // The entry is filled in only on this path, so a refused input leaves the caller's object as
    // it was.
    return true;
}

int ConvertPlan::write(const QString &filePath, const TzProfileItem &profile, const QStringList &inputs,
                       const QString &outputFolder)
{
    // The engine's own naming, so that the plan writes what convert would;
    // names the plan has handed out already count as taken.
    TzConversionQueue naming;
    QSet<QString> planned;
    QByteArray lines;
    int refused = 0;
    for (const QString &input : inputs) {
        const QFileInfo source(input);
        QString output = naming.freeOutputPath(outputFolder, input, profile.formatExt);
        // Planned files do not exist yet, so a/clip.avi and b/clip.avi may both be given the same
        // path. The second then asks again as "clip (2).avi", then "clip (3).avi", until the
        // answer is not in the plan.
        for (int n = 2; planned.contains(output); ++n) {
            const QString numbered =
                QStringLiteral("%1 (%2).%3").arg(source.completeBaseName(), QString::number(n), source.suffix());
            output = naming.freeOutputPath(outputFolder, numbered, profile.formatExt);
        }
        QJsonObject entry;
        if (!entryFor(profile, source.absoluteFilePath(), output, &entry)) {
            ++refused;
            continue;
        }
        // Done after the refusal test, so a refused input uses up no name and the set's size is
        // the number of lines written.
        planned.insert(output);
        // Compact JSON escapes line breaks inside strings, so each object stays on one line, which
        // the line-wise reading in check relies on.
        lines += QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    }
    m_err.flush();

    if (filePath == QLatin1String("-")) {
        // The plan goes to stdout through a second object; text still buffered in m_out would
        // otherwise come out after it.
        m_out.flush();
        QFile standardOutput;
        if (!standardOutput.open(stdout, QIODevice::WriteOnly) || standardOutput.write(lines) != lines.size())
            return fail(tr("cannot write the plan to standard output"));
    } else {
        // The data goes to a temporary file that takes the plan's name at commit, so a failed
        // write leaves an earlier plan intact.
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size() || !file.commit())
            return fail(tr("%1: cannot write: %2").arg(filePath, file.errorString()));
        m_out << tr("Planned %n conversion(s) into %1", nullptr, int(planned.size())).arg(ToolCommands::printable(filePath))
              << '\n';
    }
    return refused > 0 ? ToolCommands::Findings : ToolCommands::Success;
}

int ConvertPlan::check(const QString &filePath, ToolProfileSet &set, int jobs)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("%1: cannot read: %2").arg(filePath, file.errorString()));
    struct Line
    {
        // Blank lines are counted too, so the number matches what an editor shows.
        int number = 0;
        QJsonObject entry;
        const TzProfileItem *profile = nullptr; // not owned
        QString problem;
    };
    QList<Line> lines;
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray text = file.readLine().trimmed();
        if (text.isEmpty())
            continue;
        Line line;
        line.number = number;
        // Text that is not a JSON object gives an empty entry. The line is kept all the same and
        // is reported below for its missing output.
        line.entry = QJsonDocument::fromJson(text).object();
        // The model is looked up here, on this thread; the probes only read the profile.
        line.profile = set.model().profileByID(line.entry.value(QStringLiteral("profile")).toInt(-1));
        lines.append(line);
    }

    // Each check waits for ffprobe twice; many run at once.
    QThreadPool pool;
    pool.setMaxThreadCount(jobs);
    // Each task holds a reference into the list and writes only its own element's problem. That
    // needs no lock, but the list must not be changed until waitForDone returns.
    for (Line &line : lines) {
        if (!line.entry.value(QStringLiteral("output")).toString().isEmpty())
            pool.start([&line] { line.problem = problemOf(line.entry, line.profile); });
    }
    pool.waitForDone();

    int failed = 0;
    for (const Line &line : qAsConst(lines)) {
        const QString output =
            ToolCommands::printable(QDir::toNativeSeparators(line.entry.value(QStringLiteral("output")).toString()));
        if (output.isEmpty())
            m_out << tr("FAIL: %1 line %2: not a line of a plan").arg(ToolCommands::printable(filePath)).arg(line.number)
                  << '\n';
        else if (line.problem.isEmpty())
            m_out << tr("ok: %1").arg(output) << '\n';
        else
            m_out << tr("FAIL: %1: %2").arg(output, ToolCommands::printable(line.problem)) << '\n';
        failed += output.isEmpty() || !line.problem.isEmpty() ? 1 : 0;
    }
    m_out << tr("Checked %n planned output(s), %1 failing", nullptr, int(lines.size())).arg(failed) << '\n';
    return failed > 0 ? ToolCommands::Findings : ToolCommands::Success;
}

QString ConvertPlan::problemOf(const QJsonObject &entry, const TzProfileItem *profile)
{
    if (!profile)
        return tr("the plan names profile %1, which the profile set does not hold")
            .arg(entry.value(QStringLiteral("profile")).toInt(-1));
    const QString output = entry.value(QStringLiteral("output")).toString();
    if (!QFileInfo(output).isFile())
        return tr("missing");
    TzOutputCheck written;
    if (!written.check(output))
        return written.errorString();
    // Settings of 0 keep the input's size, aspect and rate.
    TzOutputCheck input;
    const QString inputPath = entry.value(QStringLiteral("input")).toString();
    // An input that is gone or cannot be probed is no fault of the output; only the comparison of
    // lengths is left out then.
    const bool inputRead = QFileInfo(inputPath).isFile() && input.check(inputPath);
    QString problem = VerifyCommand::mismatch(*profile, written, QSize(input.media().width(), input.media().height()),
                                              input.displayAspect(), input.frameRate());
    if (inputRead && isCutShort(written.duration(), input.duration())) {
        const QString cut =
            tr("%1 s long, the input %2 s").arg(written.duration(), 0, 'f', 1).arg(input.duration(), 0, 'f', 1);
        problem = problem.isEmpty() ? cut : problem + QStringLiteral("; ") + cut;
    }
    return problem;
}
