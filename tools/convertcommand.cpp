/*
 * Runs the convert subcommand in one of four ways: converting inputs, resuming a kept batch,
 * writing a plan or checking one. run() settles which from the options and the number of
 * positional arguments, and refuses bad usage before it opens the catalogue. Converting and
 * resuming both go through convert(), which holds the queue still while inputs are added, probed
 * and refused, then starts it and waits in an event loop. Planning has no queue, so its inputs are
 * probed by probeAll() instead, but refuse() judges them by the same rules. Results go to m_out,
 * while refusals, failures and progress go to m_err.
 */
#include "convertcommand.h"

#include "convertplan.h"
#include "convertprogress.h"
#include "toolcommands.h"
#include "toolinterrupt.h"
#include "toolprofileset.h"

#include <TzConversionQueue>
#include <TzEngineCapabilities>
#include <TzMediaProbe>
#include <TzProfileItem>

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <cstdio>
#include <functional>
#include <unistd.h>

// The progress display goes to the error stream, so that is the stream tested; redirecting
// standard output does not change it.
ConvertCommand::ConvertCommand(QTextStream &out, QTextStream &err)
    : ToolSubcommand(out, err)
    , m_terminal(isatty(fileno(stderr)) != 0)
{
}

int ConvertCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Converts media files with one profile of a catalogue. Each output is named after its input with the "
           "profile's extension, in the output folder; an existing file is never replaced (\" (2)\" and so on is "
           "added). The exit status is 1 when a file could not be converted."));
    parser.addPositionalArgument(QStringLiteral("convert"), tr("Convert files."), QStringLiteral("convert"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    parser.addPositionalArgument(QStringLiteral("inputs"), tr("The files to convert."), QStringLiteral("<input>..."));
    const QCommandLineOption setOption(QStringLiteral("set"), tr("The profile set (required)."), tr("N"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"), tr("The profile (required): its id, its name, or its name in any letter case."),
        tr("ID|NAME"));
    const QCommandLineOption outputOption(QStringLiteral("output"), tr("The output folder (required)."), tr("DIR"));
    const QCommandLineOption jobsOption(
        QStringLiteral("jobs"),
        tr("Files converted at once (default: chosen from the cores, the free memory, the number of files and what "
           "the profile's encoders use well); with --check-plan, outputs checked at once (default one per core)."),
        tr("N"));
    const QCommandLineOption planOption(
        QStringLiteral("plan"),
        tr("Convert nothing: write each conversion as one JSON line (input, output, profile, ffmpeg's arguments and "
           "the shell command) to FILE, \"-\" for standard output, for a runner such as GNU parallel."),
        tr("FILE"));
    const QCommandLineOption checkPlanOption(
        QStringLiteral("check-plan"),
        tr("Check with ffprobe that every output of a plan is there and is what its profile makes; takes the "
           "catalogue and --set, no inputs."),
        tr("FILE"));
    const QCommandLineOption queueOption(
        QStringLiteral("queue"),
        tr("Keep the batch in FILE, written after every change, and resume it: run again with the same FILE and the "
           "files it had not finished are converted; inputs it holds already are not added again. Without inputs, "
           "only FILE's batch runs."),
        tr("FILE"));
    parser.addOptions({setOption, profileOption, outputOption, jobsOption, planOption, checkPlanOption, queueOption});
    QStringList positional;
    int status = Success;
    // When parse() returns false, status already holds what to return, which need not be a
    // failure.
    if (!parse(parser, arguments, AnyArgumentCount, &positional, &status))
        return status;
    const QString usageHint = this->usageHint();
    const bool checking = parser.isSet(checkPlanOption);
    const QString queueFile = parser.value(queueOption);
    // A kept batch runs on its own; inputs added to it need the rest.
    const bool resuming = !checking && !queueFile.isEmpty() && positional.size() == 1;
    // The catalogue counts as a positional argument, so a size of 1 means no inputs. "db --queue
    // F" resumes, while "db a.mp4 --queue F" has size 2 and needs --set, --profile and --output
    // like a plain conversion.
    if (checking && positional.size() != 1)
        return fail(tr("convert --check-plan: expected a catalogue and no inputs"), usageHint);
    if (!checking && !resuming && positional.size() < 2)
        return fail(tr("convert: expected a catalogue and at least one input"), usageHint);
    const QList<QCommandLineOption> required = checking ? QList<QCommandLineOption> {setOption}
        : resuming                                       ? QList<QCommandLineOption> {}
                                                         : QList<QCommandLineOption> {setOption, profileOption, outputOption};
    for (const QCommandLineOption &option : required) {
        if (!parser.isSet(option))
            return fail(tr("--%1 is required").arg(option.names().constFirst()), usageHint);
    }
    // 0: the queue chooses.
    int jobs = 0;
    if (parser.isSet(jobsOption) && !parseJobs(parser, jobsOption, &jobs))
        return Failure;
    // The null profile is allowed because convert() dereferences it only inside its loops over the
    // inputs, and the list is empty here. The catalogue is not opened on this path.
    if (resuming)
        return convert(nullptr, {}, QString(), jobs, queueFile);
    int setID = 0;
    if (!parseSetID(parser, setOption.names().constFirst(), &setID))
        return Failure;
    const QString dbPath = positional.takeFirst();
    const QString outputFolder = parser.value(outputOption);

    ToolProfileSet set;
    if (!set.load(dbPath, setID))
        return fail(set.errorString());
    // The 0 that lets the queue choose means nothing to a check, so without --jobs the core count
    // is passed instead.
    if (checking)
        return ConvertPlan(m_out, m_err)
            .check(parser.value(checkPlanOption), set, parser.isSet(jobsOption) ? jobs : QThread::idealThreadCount());
    TzProfileItem *profile = set.find(parser.value(profileOption));
    if (!profile)
        return fail(set.errorString());

    // Checked before the folder is made, so a profile that cannot be encoded here leaves no new
    // folder behind.
    TzEngineCapabilities capabilities;
    if (!capabilities.canEncode(*profile))
        return fail(tr("%1: %2").arg(profile->name(), capabilities.why()));
    // mkpath() also succeeds when the folder is there already. A plan gets its folder made too.
    if (!QDir().mkpath(outputFolder))
        return fail(tr("%1: cannot create the output folder").arg(outputFolder));

    if (parser.isSet(planOption)) {
        int refused = 0;
        const QStringList inputs = usableInputs(*profile, positional, &refused);
        if (inputs.isEmpty() && queueFile.isEmpty())
            return ToolCommands::Findings;
        const int status = ConvertPlan(m_out, m_err).write(parser.value(planOption), *profile, inputs, outputFolder);
        // A plan written for only some of the inputs still reports findings: with three inputs and
        // one refused, the plan holds two and the status is Findings. A failure from write() is
        // passed on unchanged.
        return status == ToolCommands::Success && refused > 0 ? ToolCommands::Findings : status;
    }

    return convert(profile, positional, outputFolder, jobs, queueFile);
}

// profile may be null only when inputs is empty. The steps depend on their order: hold the queue,
// open its file, add, wait for the probes, refuse, connect the signals, start.
int ConvertCommand::convert(const TzProfileItem *profile, const QStringList &inputs, const QString &outputFolder, int jobs,
                            const QString &queueFile)
{
    TzConversionQueue queue;
    queue.setMaxRunning(jobs);
    // Held before the file is opened and until start() below, so that no encode begins while
    // inputs can still be refused. Probing goes on meanwhile; waitForProbes() relies on that.
    queue.setRunning(false);
    if (!queueFile.isEmpty() && !queue.setFileName(queueFile)) {
        // The file name tells two failures apart: when it is empty the run ends, otherwise the
        // queue goes on with a new batch and this is only a warning.
        if (queue.fileName().isEmpty())
            return fail(queue.fileErrorString());
        m_err << "tzprofile: " << ToolCommands::printable(tr("%1; a new batch begins").arg(queue.fileErrorString())) << '\n';
    }
    // The new items of the inputs, in their order (-1: queued before this run).
    QVector<int> added;
    // Lets an input named twice in one run share its item: if the first a.mp4 became item 7, the
    // second finds 7 here, whereas one that came from the queue file gets -1. Each pass appends
    // one entry to added, so added.at(i) belongs to inputs.at(i).
    QHash<QString, int> addedNow;
    for (const QString &input : inputs) {
        // A queue file outlives the folder it was started in.
        const QString path = queueFile.isEmpty() ? input : QFileInfo(input).absoluteFilePath();
        if (isQueued(queue, path, outputFolder)) {
            added.append(addedNow.value(path, -1));
            continue;
        }
        QString error;
        const int id = queue.addFile(*profile, nullptr, path, outputFolder, &error);
        if (id < 0)
            return fail(tr("%1: %2").arg(profile->name(), error));
        added.append(id);
        addedNow.insert(path, id);
    }
    // The queue's probe of a new input decides whether it stays, so each
    // file is read once, and what is refused is told before anything runs.
    waitForProbes(queue);
    // Ids are gathered first and removed afterwards, because an input named twice has its id
    // looked up twice and the probe must still be there the second time.
    QVector<int> refusedIds;
    for (int i = 0; i < inputs.size(); ++i) {
        // An id of -1 was queued before this run and is not judged again.
        if (added.at(i) >= 0 && refuse(*profile, inputs.at(i), probeOf(queue, added.at(i))))
            refusedIds.append(added.at(i));
    }
    // Counts inputs rather than items, which is what makes the comparison with inputs.size() below
    // hold when an input is repeated.
    const int refused = refusedIds.size();
    for (int id : qAsConst(refusedIds))
        queue.remove(id);
    m_err.flush();
    // With a queue file the batch may hold other work, so the run goes on even if every input was
    // refused.
    if (queueFile.isEmpty() && refused == inputs.size())
        return ToolCommands::Findings;
    if (queue.isIdle()) {
        m_err << "tzprofile: " << ToolCommands::printable(tr("%1: nothing is left to convert").arg(queueFile)) << '\n';
        m_err.flush();
        return queue.count(TzConversionQueue::Failed) + refused > 0 ? ToolCommands::Findings : ToolCommands::Success;
    }

    ConvertProgress progress(&queue, m_err, m_terminal);
    QEventLoop loop;
    QObject::connect(&queue, &TzConversionQueue::jobFinished, &queue,
                     [&](int job, TzConversionQueue::State state, const QString &message) {
                         // The progress line is cleared before anything is printed, or the message
                         // would run into it.
                         progress.clearLine();
                         const QString input = QDir::toNativeSeparators(queue.inputPath(job));
                         if (state == TzConversionQueue::Done) {
                             m_out << ToolCommands::printable(
                                 tr("%1 -> %2").arg(input, QDir::toNativeSeparators(queue.outputPath(job))))
                                   << '\n';
                             m_out.flush();
                         } else {
                             m_err << "tzprofile: " << ToolCommands::printable(input + QLatin1String(": ") + message)
                                   << '\n';
                         }
                         m_err.flush();
                     });
    QObject::connect(&queue, &TzConversionQueue::allFinished, &loop, &QEventLoop::quit);
    ToolInterrupt interrupt;
    QVector<int> stopped;
    // The queue is stopped before anything is cancelled, so that no waiting item takes a freed
    // place. The unfinished ids are noted before cancelAll(), since afterwards they would look the
    // same as items cancelled earlier.
    QObject::connect(&interrupt, &ToolInterrupt::interrupted, &queue, [&queue, &stopped]() {
        queue.setRunning(false);
        const QVector<int> ids = queue.ids();
        for (int id : ids) {
            const TzConversionQueue::State state = queue.state(id);
            if (state != TzConversionQueue::Done && state != TzConversionQueue::Failed
                && state != TzConversionQueue::Cancelled)
                stopped.append(id);
        }
        queue.cancelAll();
    });
    queue.start();
    // If everything ended within start(), allFinished has already been emitted, and a loop entered
    // now would never be told to quit.
    if (!queue.isIdle())
        loop.exec();
    progress.clearLine();
    if (interrupt.isInterrupted()) {
        // A batch kept in a file goes on where it stopped when run again.
        if (!queueFile.isEmpty()) {
            // Only what the interrupt stopped is put back: of one item done, one failed and one
            // encoding, just the last is retried.
            for (int id : qAsConst(stopped))
                queue.retry(id);
            queue.save();
        }
        m_err << tr("tzprofile: interrupted; no unfinished output was kept") << '\n';
        m_err.flush();
        return interrupt.exitStatus();
    }
    m_err << "tzprofile: " << queue.summary() << '\n';
    m_err.flush();
    // Refused inputs were removed from the queue and are missing from its failed count, so they
    // are added here: two files converted and one refused gives 0 + 1, hence Findings.
    return queue.count(TzConversionQueue::Failed) + refused > 0 ? ToolCommands::Findings : ToolCommands::Success;
}

// Input and folder alone decide, whatever the item's state, so a finished item counts as queued
// too. The folder is made absolute first ("out" in /work becomes /work/out), but the input is
// compared as given, so the caller must pass it in the form it was queued in.
bool ConvertCommand::isQueued(const TzConversionQueue &queue, const QString &input, const QString &outputFolder)
{
    const QString folder = QDir(outputFolder).absolutePath();
    const QVector<int> ids = queue.ids();
    for (int id : ids) {
        if (queue.inputPath(id) == input && queue.outputFolder(id) == folder)
            return true;
    }
    return false;
}

// One ffprobe per core at once: a batch's first encodes should not wait for
// its inputs to be read one after another.
QVector<TzMediaProbe> ConvertCommand::probeAll(const QStringList &inputs)
{
    // Sized in advance so that each callback fills its own slot; probes may finish in any order,
    // yet the result follows the inputs.
    QVector<TzMediaProbe> probes(inputs.size());
    // At least one must be allowed, or startMore() would start nothing.
    const int atOnce = qMax(1, QThread::idealThreadCount());
    int next = 0;
    int pending = 0;
    QObject context;
    QEventLoop loop;
    // A std::function, because the callback has to call it again by name. The callbacks hold
    // references to these locals, so the function must not return while any probe is pending.
    std::function<void()> startMore = [&]() {
        for (; pending < atOnce && next < inputs.size(); ++next, ++pending) {
            // next moves on before the callback runs, so the index is copied.
            const int i = next;
            TzMediaProbe::probeAsync(inputs.at(i), &context, [&, i](const TzMediaProbe &probe) {
                probes[i] = probe;
                --pending;
                startMore();
                // Tested after startMore() has refilled the free place, so zero means no input is
                // left. With five inputs and four at once, the first to finish starts the fifth
                // and pending returns to 4; only the last one brings it to 0.
                if (pending == 0)
                    loop.quit();
            });
        }
    };
    startMore();
    // An empty list starts no probe, and nothing would then end the loop.
    if (pending > 0)
        loop.exec();
    return probes;
}

// Asks the queue for its count of probing items after each signal rather than counting signals, so
// items from the queue file are waited for as well. It returns at once when none is probing, as no
// signal would come to end the loop.
void ConvertCommand::waitForProbes(const TzConversionQueue &queue)
{
    auto probing = [&queue]() { return queue.count(TzConversionQueue::Probing) > 0; };
    if (!probing())
        return;
    QEventLoop loop;
    QObject::connect(&queue, &TzConversionQueue::jobProbed, &loop, [&]() {
        if (!probing())
            loop.quit();
    });
    loop.exec();
}

// Without an ffprobe the queue answers at once with an empty probe; asked
// itself, the probe says what is missing, without running anything.
TzMediaProbe ConvertCommand::probeOf(const TzConversionQueue &queue, int id)
{
    TzMediaProbe probe = queue.probe(id);
    if (TzMediaProbe::defaultProgram().isEmpty())
        probe.probe(queue.inputPath(id));
    return probe;
}

// Prints the reason and returns true when the input cannot be used. A probe error comes first,
// since without a good probe the stream answers mean nothing. An audioFormat of 0 marks a profile
// that makes videos: it needs a video stream but accepts a silent input, while other values need
// audio. The callers flush m_err.
bool ConvertCommand::refuse(const TzProfileItem &profile, const QString &input, const TzMediaProbe &probe)
{
    QString refusal;
    if (!probe.errorString().isEmpty())
        refusal = probe.errorString();
    else if (profile.audioFormat == 0 && !probe.hasVideo())
        refusal = tr("%1 has no video, and \"%2\" makes videos").arg(QDir::toNativeSeparators(input), profile.name());
    else if (!probe.hasAudio() && profile.audioFormat != 0)
        refusal = tr("%1 has no audio").arg(QDir::toNativeSeparators(input));
    if (refusal.isEmpty())
        return false;
    m_err << "tzprofile: " << ToolCommands::printable(refusal) << '\n';
    return true;
}

// Adds to *refused without resetting it, so the caller must start it at 0. The usable inputs keep
// their order.
QStringList ConvertCommand::usableInputs(const TzProfileItem &profile, const QStringList &inputs, int *refused)
{
    const QVector<TzMediaProbe> probes = probeAll(inputs);
    QStringList usable;
    for (int i = 0; i < inputs.size(); ++i) {
        if (refuse(profile, inputs.at(i), probes.at(i)))
            ++*refused;
        else
            usable.append(inputs.at(i));
    }
    m_err.flush();
    return usable;
}
