/*
 * Runs conversions as ffmpeg child processes, at most m_maxRunning at a time, driven by QProcess
 * signals on the event loop. addJob() builds the command and queues it; startWaiting() then takes
 * the job through startProbe(), which asks ffprobe for the duration, and startEncode(), which
 * writes into a temporary file. encodeFinished() renames that file to the wanted name. Failures,
 * cancellations and successes all end in finish(), which emits the signals and starts the next
 * job. Ids are positions in m_jobs, and jobs stay there until the queue is destroyed, so an id
 * remains valid.
 */
#include "tzconversionqueue.h"

#include "tzenginecommand.h"
#include "tzprofileitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// ffmpeg ends a failure with a general line ("Error while opening encoder
// ... maybe incorrect parameters"); the encoder's or muxer's own line before
// it ("[ac3 @ 0x...] Specified sample rate 22050 is not supported") says what
// was wrong, so the last of those wins.
QString lastErrorLine(const QByteArray &errors)
{
    // Searches from the end for a line with a component prefix and returns what follows "] ". From
    // "[ac3 @ 0x55] Bad rate" followed by "Error while opening encoder" it gives "Bad rate".
    // Without such a line the last line is used. Empty input still splits into one empty line, so
    // constLast() has something to return, and the caller replaces the empty result.
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->trimmed();
        const int end = line.indexOf("] ");
        if (line.startsWith('[') && line.contains(" @ 0x") && end > 0)
            return QString::fromLocal8Bit(line.mid(end + 2)).trimmed();
    }
    return QString::fromLocal8Bit(lines.constLast()).trimmed();
}

} // namespace

// State and process are separate on purpose: a cancelled job is Cancelled at once but keeps its
// process until the child has exited, and it occupies a slot for that time.
struct TzConversionQueue::Job {
    QStringList arguments;
    QString inputPath;
    QString outputPath;
    // Not empty while a temporary output file belongs to this job. finish() and the destructor
    // delete the file it names, so it must be cleared once the file has been renamed.
    QString partPath;
    State state = Waiting;
    // Set when the job leaves the waiting line and never reset, so a job cannot be started twice.
    bool started = false;
    // In seconds; 0 means unknown, and then no progress is reported before the job is done.
    double duration = 0;
    double progress = 0;
    QString errorString;
    // The ffprobe or ffmpeg child, null between the two and after the end. isIdle() and
    // runningCount() depend on it being cleared as soon as the child is gone.
    QProcess *process = nullptr;
    QByteArray progressBuffer;
    QByteArray errorTail;
};

TzConversionQueue::TzConversionQueue(QObject *parent)
    : QObject(parent)
{
    setPrograms(QString(), QString());
}

TzConversionQueue::~TzConversionQueue()
{
    // The signals are disconnected first, because waitForFinished() would otherwise deliver
    // finished() and let the handlers start further jobs in the middle of destruction. The child
    // must have exited before its partial file is removed, since it could still be writing to it.
    for (Job *job : qAsConst(m_jobs)) {
        if (job->process) {
            job->process->disconnect(this);
            job->process->kill();
            job->process->waitForFinished();
        }
        if (!job->partPath.isEmpty())
            QFile::remove(job->partPath);
        delete job;
    }
}

// An empty argument means a search on the PATH, which leaves the member empty if nothing is found.
// Jobs then fail when started if ffmpeg is missing, but run without progress if only ffprobe is.
// The paths are read at each process start, so a change affects later starts only.
void TzConversionQueue::setPrograms(const QString &ffmpeg, const QString &ffprobe)
{
    m_ffmpeg = ffmpeg.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpeg;
    m_ffprobe = ffprobe.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffprobe")) : ffprobe;
}

// Raising the limit starts waiting jobs at once. Lowering it stops nothing: running jobs continue,
// and new ones wait until the count has dropped below the limit.
void TzConversionQueue::setMaxRunning(int count)
{
    m_maxRunning = qMax(1, count);
    startWaiting();
}

int TzConversionQueue::maxRunning() const
{
    return m_maxRunning;
}

// 0 leaves the choice to ffmpeg, as no thread option is then added. The value is read when an
// encode starts, so waiting jobs are affected and running ones are not.
void TzConversionQueue::setThreadsPerJob(int threads)
{
    m_threadsPerJob = qMax(0, threads);
}

void TzConversionQueue::setDraftEncoding(bool draft)
{
    m_draftEncoding = draft;
}

QStringList TzConversionQueue::tuningArguments(const QStringList &arguments) const
{
    const int codecAt = arguments.indexOf(QStringLiteral("-c:v"));
    const QString codec = codecAt >= 0 ? arguments.value(codecAt + 1) : QString();
    const bool x26x = codec == QLatin1String("libx264") || codec == QLatin1String("libx265");
    QStringList tuning;
    if (m_threadsPerJob > 0) {
        tuning << QStringLiteral("-threads") << QString::number(m_threadsPerJob);
        // x265 has a worker pool of its own, so the limit is also passed in its own parameters.
        // For two threads this yields "pools=2:frame-threads=1:log-level=error".
        if (codec == QLatin1String("libx265"))
            tuning << QStringLiteral("-x265-params")
                   << QStringLiteral("pools=%1:frame-threads=1:log-level=error").arg(m_threadsPerJob);
    }
    // A preset already in the command takes precedence over draft mode.
    if (m_draftEncoding && x26x && !arguments.contains(QStringLiteral("-preset:v")))
        tuning << QStringLiteral("-preset:v") << QStringLiteral("ultrafast");
    if (m_draftEncoding && codec.startsWith(QLatin1String("libvpx")))
        tuning << QStringLiteral("-deadline") << QStringLiteral("realtime") << QStringLiteral("-cpu-used") << QStringLiteral("8");
    return tuning;
}

// The command is built completely here, so neither the profile nor the output settings are used
// after the call. If building fails nothing is queued, -1 is returned and the reason goes to
// errorString, which may be null.
int TzConversionQueue::addJob(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                              const QString &outputPath, QString *errorString)
{
    QStringList arguments;
    QString error;
    if (!TzEngineCommand::build(profile, output, inputPath, outputPath, &arguments, &error)) {
        if (errorString)
            *errorString = error;
        return -1;
    }
    auto *job = new Job;
    job->arguments = arguments;
    job->inputPath = inputPath;
    job->outputPath = QFileInfo(outputPath).absoluteFilePath();
    m_jobs.append(job);
    // Taken before startWaiting(), because signals emitted there may lead a slot to add more jobs.
    // jobStarted, and even jobFinished when ffmpeg is missing, can therefore arrive before the
    // caller has this id.
    const int id = m_jobs.size() - 1;
    startWaiting();
    return id;
}

QString TzConversionQueue::freeOutputPath(const QString &folder, const QString &inputPath, const QString &extension) const
{
    // Only the last extension is replaced: "a.b.mov" with "mp4" gives "a.b.mp4", then "a.b
    // (2).mp4" if that is taken. The path is made absolute so that it can be compared with the
    // stored output paths.
    const QString base = QDir(folder).absoluteFilePath(QFileInfo(inputPath).completeBaseName());
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    auto isTaken = [this](const QString &path) {
        // exists() follows links and is false for one whose target is missing, hence the separate
        // check for links.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return true;
        for (const Job *job : m_jobs) {
            // Names of waiting and running jobs count as taken although no file exists yet. A
            // failed or cancelled job gives its name back. The name is reserved only once addJob()
            // has queued it.
            if (job->outputPath == path && job->state != Failed && job->state != Cancelled)
                return true;
        }
        return false;
    };
    QString path = base + suffix;
    for (int n = 2; isTaken(path); ++n)
        path = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return path;
}

void TzConversionQueue::cancel(int id)
{
    Job *job = m_jobs.value(id);
    // Ignores unknown ids, and jobs that have already ended, which would otherwise report
    // jobFinished a second time.
    if (!job || job->state == Done || job->state == Failed || job->state == Cancelled)
        return;
    if (job->process) {
        // finish() runs when the process has gone.
        job->state = Cancelled;
        // The state is set before the kill so that the handler of the ending process sees a
        // cancellation and not a crash. jobFinished comes later, from that handler.
        job->process->kill();
        return;
    }
    finish(id, Cancelled, tr("Cancelled"));
}

void TzConversionQueue::cancelAll()
{
    // A killed job still counts in runningCount(), so the startWaiting() call made when a waiting
    // job is cancelled does not hand its slot to the next one.
    for (int id = 0; id < m_jobs.size(); ++id)
        cancel(id);
}

int TzConversionQueue::jobCount() const
{
    return m_jobs.size();
}

// An unknown id reads as Failed. Cancelled can be returned while the child is still exiting.
TzConversionQueue::State TzConversionQueue::state(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->state : Failed;
}

double TzConversionQueue::progress(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->progress : 0;
}

QString TzConversionQueue::errorString(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->errorString : QString();
}

QString TzConversionQueue::outputPath(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->outputPath : QString();
}

// The command as built by addJob(). The temporary path and the tuning and progress options are
// added to a copy in startEncode() and do not show here.
QStringList TzConversionQueue::arguments(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->arguments : QStringList();
}

// A cancelled job whose child has not exited yet still counts as busy, so allFinished is not
// emitted before it is gone.
bool TzConversionQueue::isIdle() const
{
    for (const Job *job : m_jobs) {
        if (job->state == Waiting || job->state == Running || job->process)
            return false;
    }
    return true;
}

int TzConversionQueue::runningCount() const
{
    int count = 0;
    for (const Job *job : m_jobs)
        count += job->started && (job->state == Running || job->process) ? 1 : 0;
    return count;
}

void TzConversionQueue::startWaiting()
{
    // The count is taken anew for each job, since a start can fail at once or a slot can change
    // the queue.
    for (int id = 0; id < m_jobs.size() && runningCount() < m_maxRunning; ++id) {
        Job *job = m_jobs.at(id);
        if (job->state != Waiting || job->started)
            continue;
        // Both are set before the signal, because slots and finish() can call startWaiting() again
        // and must not find this job waiting. Without ffmpeg, finish() works through the remaining
        // jobs in such nested calls, and this loop then skips them as started.
        job->started = true;
        job->state = Running;
        Q_EMIT jobStarted(id);
        if (m_ffmpeg.isEmpty()) {
            finish(id, Failed, tr("ffmpeg was not found; install ffmpeg or put it on the PATH"));
            continue;
        }
        startProbe(id);
    }
}

void TzConversionQueue::startProbe(int id)
{
    Job *job = m_jobs.at(id);
    if (m_ffprobe.isEmpty()) {
        startEncode(id);
        return;
    }
    job->process = new QProcess(this);
    // The exit code is not examined: an answer that is no number becomes duration 0, and the
    // encode runs without progress. deleteLater() is needed because the process is still emitting
    // this signal.
    connect(job->process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, [this, id]() {
        Job *job = m_jobs.at(id);
        const QByteArray answer = job->process->readAllStandardOutput().trimmed();
        job->process->deleteLater();
        job->process = nullptr;
        if (job->state == Cancelled) {
            finish(id, Cancelled, tr("Cancelled"));
            return;
        }
        job->duration = qMax(0.0, answer.toDouble());
        startEncode(id);
    });
    connect(job->process, &QProcess::errorOccurred, this, [this, id](QProcess::ProcessError error) {
        Job *job = m_jobs.at(id);
        // finished() does not follow FailedToStart, so that case is handled here. After a crash
        // finished() does come, and acting here too would continue the job twice. A probe that
        // cannot start does not fail the job.
        if (error != QProcess::FailedToStart)
            return;
        job->process->deleteLater();
        job->process = nullptr;
        if (job->state == Cancelled)
            finish(id, Cancelled, tr("Cancelled"));
        else
            startEncode(id);
    });
    job->process->start(m_ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                    QStringLiteral("format=duration"), QStringLiteral("-of"),
                                    QStringLiteral("default=noprint_wrappers=1:nokey=1"),
                                    TzEngineCommand::localFileUrl(job->inputPath)});
}

void TzConversionQueue::startEncode(int id)
{
    Job *job = m_jobs.at(id);
    // The hidden file is created here, so no other program can take its name
    // between now and ffmpeg's start.
    const QFileInfo output(job->outputPath);
    // Placed in the output folder so that the final rename stays on one file system. For
    // "/out/a.mp4" the name is like "/out/.a.mp4.k3Jd9x.part"; its ending says nothing about the
    // format, so the command has to name it with "-f".
    QTemporaryFile part(output.absolutePath() + QStringLiteral("/.") + output.fileName() + QStringLiteral(".XXXXXX.part"));
    // Otherwise the file would be deleted when this function returns, while ffmpeg is writing to
    // it.
    part.setAutoRemove(false);
    if (!part.open()) {
        finish(id, Failed, tr("cannot write into %1").arg(QDir::toNativeSeparators(output.absolutePath())));
        return;
    }
    job->partPath = part.fileName();
    part.close();

    QStringList arguments = job->arguments;
    arguments.last() = TzEngineCommand::localFileUrl(job->partPath);
    // Before "-f <format> <output>", which end every command.
    const QStringList tuning = tuningArguments(arguments);
    // The list grows with each insertion, so the position moves along and the order is kept: with
    // seven arguments "-threads" goes to index 4 and its value to index 5, both still before "-f".
    for (const QString &argument : tuning)
        arguments.insert(arguments.size() - 3, argument);
    // Prepending works backwards, so the command begins "-loglevel error -progress pipe:1
    // -nostats". Progress thus arrives on standard output, and standard error is left for
    // messages.
    arguments.prepend(QStringLiteral("-nostats"));
    arguments.prepend(QStringLiteral("pipe:1"));
    arguments.prepend(QStringLiteral("-progress"));
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-loglevel"));

    job->process = new QProcess(this);
    connect(job->process, &QProcess::readyReadStandardOutput, this, [this, id]() { readProgress(id); });
    connect(job->process, &QProcess::readyReadStandardError, this, [this, id]() {
        Job *job = m_jobs.at(id);
        // Only the last 4096 bytes are kept, which bounds memory for a noisy run while
        // lastErrorLine() still gets the end of the output.
        job->errorTail = (job->errorTail + job->process->readAllStandardError()).right(4096);
    });
    connect(job->process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, id]() { encodeFinished(id); });
    connect(job->process, &QProcess::errorOccurred, this, [this, id](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        Job *job = m_jobs.at(id);
        job->process->deleteLater();
        job->process = nullptr;
        finish(id, job->state == Cancelled ? Cancelled : Failed,
               tr("ffmpeg could not be started: %1").arg(QDir::toNativeSeparators(m_ffmpeg)));
    });
    job->process->start(m_ffmpeg, arguments);
}

// A read can end in the middle of a line, so the remainder stays in the buffer until its newline
// arrives. With a duration of 20 seconds, "out_time_us=5000000" is 5 seconds and gives 0.25.
// Values are limited to 1, and only an increase is stored and signalled, so progress never goes
// back.
void TzConversionQueue::readProgress(int id)
{
    Job *job = m_jobs.at(id);
    job->progressBuffer += job->process->readAllStandardOutput();
    int end = 0;
    while ((end = job->progressBuffer.indexOf('\n')) >= 0) {
        const QByteArray line = job->progressBuffer.left(end).trimmed();
        job->progressBuffer.remove(0, end + 1);
        if (!line.startsWith("out_time_us=") || job->duration <= 0)
            continue;
        const double seconds = line.mid(12).toDouble() / 1e6;
        const double fraction = qBound(0.0, seconds / job->duration, 1.0);
        if (fraction > job->progress) {
            job->progress = fraction;
            Q_EMIT jobProgress(id, fraction);
        }
    }
}

void TzConversionQueue::encodeFinished(int id)
{
    Job *job = m_jobs.at(id);
    QProcess *process = job->process;
    // Cleared before finish(), which asks runningCount() and isIdle(): with the pointer still set,
    // the slot would look occupied. deleteLater() keeps the object alive for the reads below.
    job->process = nullptr;
    process->deleteLater();
    job->errorTail += process->readAllStandardError();
    // Checked before the exit status, since a killed process would look like a crash. A
    // cancellation also wins if ffmpeg had just completed, and finish() then removes the file.
    if (job->state == Cancelled) {
        finish(id, Cancelled, tr("Cancelled"));
        return;
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        const QString reason = lastErrorLine(job->errorTail);
        finish(id, Failed, reason.isEmpty() ? tr("ffmpeg stopped with exit code %1").arg(process->exitCode()) : reason);
        return;
    }
    // QFile::rename() does not replace an existing file, so one that appeared during the encode is
    // kept and the job fails. finish() then deletes the temporary file.
    if (!QFile::rename(job->partPath, job->outputPath)) {
        finish(id, Failed, QFileInfo::exists(job->outputPath)
                               ? tr("%1 exists already").arg(QDir::toNativeSeparators(job->outputPath))
                               : tr("cannot write %1").arg(QDir::toNativeSeparators(job->outputPath)));
        return;
    }
    job->partPath.clear();
    finish(id, Done, QString());
}

void TzConversionQueue::finish(int id, State state, const QString &message)
{
    Job *job = m_jobs.at(id);
    // Still set here for a job that did not deliver its output, so partial files are removed on
    // failure and on cancellation.
    if (!job->partPath.isEmpty()) {
        QFile::remove(job->partPath);
        job->partPath.clear();
    }
    job->started = true;
    job->state = state;
    job->errorString = message;
    // Jobs of unknown duration, or whose last report was below the end, still reach 1 before
    // jobFinished.
    if (state == Done && job->progress < 1) {
        job->progress = 1;
        Q_EMIT jobProgress(id, 1);
    }
    // All fields are final by now, so a slot that queries the job sees its end state. A slot may
    // also add jobs, which is why idleness is tested only after this signal and startWaiting().
    Q_EMIT jobFinished(id, state, message);
    startWaiting();
    if (isIdle())
        Q_EMIT allFinished();
}
