#include "tzconversionqueue.h"

#include "tzenginecommand.h"
#include "tzinputfile_p.h"
#include "tzoutputcheck_p.h"
#include "tzprocess_p.h"
#include "tzprofileitem.h"
#include "tzscratchfolder_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>

namespace {

const char ScratchPrefix[] = ".tzprofile-";
// What ffmpeg writes in the job's own folder; -f names the container.
const char PartName[] = "output";
const int ProbeTimeLimit = 30000;
// Room kept in a name for the " (N)" a taken name gets.
const int NumberRoom = 8;
const int NameMax = NAME_MAX;

// ffmpeg ends a failure with a general line ("Error while opening encoder
// ... maybe incorrect parameters"); the encoder's or muxer's own line before
// it ("[ac3 @ 0x...] Specified sample rate 22050 is not supported") says what
// was wrong, so the last of those wins.
QString lastErrorLine(const QByteArray &errors)
{
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->trimmed();
        const int end = line.indexOf("] ");
        if (line.startsWith('[') && line.contains(" @ 0x") && end > 0)
            return QString::fromLocal8Bit(line.mid(end + 2)).trimmed();
    }
    return QString::fromLocal8Bit(lines.constLast()).trimmed();
}

// A dot-file (".mp4") is all base name; otherwise the last suffix goes.
QString baseNameOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

// stem + tail, the stem cut by whole characters until the name, with room
// for a number, fits the file system's limit.
QString fittedName(QString stem, const QString &tail)
{
    while (!stem.isEmpty() && QFile::encodeName(stem + tail).size() + NumberRoom > NameMax) {
        stem.chop(stem.size() > 1 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return stem + tail;
}

// The attempt-th try of fileName: 0 is the name itself, then " (2)", " (3)"
// and on, counting on from a number the name already ends with.
QString numberedName(const QString &fileName, int attempt)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > 0 ? fileName.mid(dot) : QString();
    QString stem = dot > 0 ? fileName.left(dot) : fileName;
    if (attempt == 0)
        return fittedName(stem, suffix);
    int number = 1;
    const int open = stem.lastIndexOf(QLatin1String(" ("));
    if (open > 0 && stem.endsWith(QLatin1Char(')'))) {
        bool isNumber = false;
        const int found = stem.mid(open + 2, stem.size() - open - 3).toInt(&isNumber);
        if (isNumber && found > 1) {
            number = found;
            stem.truncate(open);
        }
    }
    return fittedName(stem, QStringLiteral(" (%1)%2").arg(number + attempt).arg(suffix));
}

} // namespace

struct TzConversionQueue::Job {
    QStringList arguments;
    QString inputPath;
    QString outputPath;
    State state = Waiting;
    bool started = false;
    double duration = 0;
    double progress = 0;
    QString errorString;
    TzProcess *process = nullptr;
    QByteArray progressBuffer;
    QByteArray lastOutTime;
    QByteArray lastSize;
    QByteArray errorTail;
    TzInputFile input;
    TzScratchFolder scratch;
};

TzConversionQueue::TzConversionQueue(QObject *parent)
    : QObject(parent)
{
    setPrograms(QString(), QString());
}

TzConversionQueue::~TzConversionQueue()
{
    for (Job *job : qAsConst(m_jobs)) {
        TzProcess::discard(job->process);
        delete job;
    }
}

void TzConversionQueue::setPrograms(const QString &ffmpeg, const QString &ffprobe)
{
    m_ffmpeg = ffmpeg.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpeg;
    m_ffprobe = ffprobe.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffprobe")) : ffprobe;
}

void TzConversionQueue::setMaxRunning(int count)
{
    m_maxRunning = qMax(1, count);
    startWaiting();
}

int TzConversionQueue::maxRunning() const
{
    return m_maxRunning;
}

void TzConversionQueue::setThreadsPerJob(int threads)
{
    m_threadsPerJob = qMax(0, threads);
}

void TzConversionQueue::setDraftEncoding(bool draft)
{
    m_draftEncoding = draft;
}

void TzConversionQueue::setStallTimeout(int seconds)
{
    m_stallTimeout = qMax(1, seconds);
}

QStringList TzConversionQueue::tuningArguments(const QStringList &arguments) const
{
    const int codecAt = arguments.indexOf(QStringLiteral("-c:v"));
    const QString codec = codecAt >= 0 ? arguments.value(codecAt + 1) : QString();
    const bool x26x = codec == QLatin1String("libx264") || codec == QLatin1String("libx265");
    QStringList tuning;
    if (m_threadsPerJob > 0) {
        tuning << QStringLiteral("-threads") << QString::number(m_threadsPerJob);
        if (codec == QLatin1String("libx265"))
            tuning << QStringLiteral("-x265-params")
                   << QStringLiteral("pools=%1:frame-threads=1:log-level=error").arg(m_threadsPerJob);
    }
    if (m_draftEncoding && x26x && !arguments.contains(QStringLiteral("-preset:v")))
        tuning << QStringLiteral("-preset:v") << QStringLiteral("ultrafast");
    if (m_draftEncoding && codec.startsWith(QLatin1String("libvpx")))
        tuning << QStringLiteral("-deadline") << QStringLiteral("realtime") << QStringLiteral("-cpu-used") << QStringLiteral("8");
    return tuning;
}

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
    const int id = m_jobs.size() - 1;
    startWaiting();
    return id;
}

QString TzConversionQueue::freeOutputPath(const QString &folder, const QString &inputPath, const QString &extension) const
{
    if (!TzEngineCommand::isFileExtension(extension))
        return {};
    const QString name = fittedName(baseNameOf(QFileInfo(inputPath).fileName()), QLatin1Char('.') + extension);
    const QDir dir(folder);
    auto isTaken = [this](const QString &path) {
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return true;
        for (const Job *job : m_jobs) {
            if (job->outputPath == path && job->state != Failed && job->state != Cancelled)
                return true;
        }
        return false;
    };
    QString path = dir.absoluteFilePath(name);
    for (int attempt = 1; isTaken(path); ++attempt)
        path = dir.absoluteFilePath(numberedName(name, attempt));
    return path;
}

void TzConversionQueue::cancel(int id)
{
    Job *job = m_jobs.value(id);
    if (!job || job->state == Done || job->state == Failed || job->state == Cancelled)
        return;
    if (job->process) {
        // finish() runs when the process has gone.
        job->state = Cancelled;
        job->process->stop();
        return;
    }
    finish(id, Cancelled, tr("Cancelled"));
}

void TzConversionQueue::cancelAll()
{
    for (int id = 0; id < m_jobs.size(); ++id)
        cancel(id);
}

int TzConversionQueue::jobCount() const
{
    return m_jobs.size();
}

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

QStringList TzConversionQueue::arguments(int id) const
{
    const Job *job = m_jobs.value(id);
    return job ? job->arguments : QStringList();
}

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
    for (int id = 0; id < m_jobs.size() && runningCount() < m_maxRunning; ++id) {
        Job *job = m_jobs.at(id);
        if (job->state != Waiting || job->started)
            continue;
        job->started = true;
        job->state = Running;
        Q_EMIT jobStarted(id);
        if (m_ffmpeg.isEmpty()) {
            finish(id, Failed, tr("ffmpeg was not found; install ffmpeg or put it on the PATH"));
            continue;
        }
        // What the user named may have become a FIFO or a folder since the
        // job was added; from here on, the file opened now is converted.
        if (!job->input.open(job->inputPath)) {
            finish(id, Failed, job->input.errorString());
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
    job->process = new TzProcess(this);
    job->process->setTimeLimit(ProbeTimeLimit);
    job->process->setInheritedDescriptor(job->input.fd());
    // An input ffprobe cannot read, or an ffprobe that cannot run, leaves
    // the length unknown; ffmpeg itself says what is wrong with the file.
    connect(job->process, &TzProcess::ended, this, [this, id]() {
        Job *job = m_jobs.at(id);
        TzProcess *process = job->process;
        job->process = nullptr;
        if (process->succeeded())
            job->duration = qMax(0.0, process->readAllStandardOutput().trimmed().toDouble());
        TzProcess::discard(process);
        if (job->state == Cancelled)
            finish(id, Cancelled, tr("Cancelled"));
        else
            startEncode(id);
    });
    job->process->run(m_ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                  QStringLiteral("format=duration"), QStringLiteral("-of"),
                                  QStringLiteral("default=noprint_wrappers=1:nokey=1"), job->input.childUrl()});
}

void TzConversionQueue::removeLeftovers(const QString &folder)
{
    if (m_cleanedFolders.contains(folder))
        return;
    m_cleanedFolders.append(folder);
    TzScratchFolder::removeLeftovers(folder, QLatin1String(ScratchPrefix));
}

void TzConversionQueue::startEncode(int id)
{
    Job *job = m_jobs.at(id);
    const QString folder = QFileInfo(job->outputPath).absolutePath();
    removeLeftovers(folder);
    if (!job->scratch.create(folder, QLatin1String(ScratchPrefix))) {
        finish(id, Failed, job->scratch.errorString());
        return;
    }

    QStringList arguments = job->arguments;
    arguments[arguments.indexOf(QStringLiteral("-i")) + 1] = job->input.childUrl();
    // Relative to the job's own folder, where ffmpeg starts.
    arguments.last() = QStringLiteral("file:") + QLatin1String(PartName);
    // Before "-f <format> <output>", which end every command.
    const QStringList tuning = tuningArguments(arguments);
    for (const QString &argument : tuning)
        arguments.insert(arguments.size() - 3, argument);
    arguments.prepend(QStringLiteral("-nostats"));
    arguments.prepend(QStringLiteral("pipe:1"));
    arguments.prepend(QStringLiteral("-progress"));
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-loglevel"));

    job->process = new TzProcess(this);
    job->process->setIdleLimit(m_stallTimeout * 1000);
    job->process->setChildDirectory(job->scratch.fd());
    job->process->setInheritedDescriptor(job->input.fd());
    connect(job->process, &QProcess::readyReadStandardOutput, this, [this, id]() { readProgress(id); });
    connect(job->process, &QProcess::readyReadStandardError, this, [this, id]() {
        Job *job = m_jobs.at(id);
        job->errorTail = (job->errorTail + job->process->readAllStandardError()).right(4096);
    });
    connect(job->process, &TzProcess::ended, this, [this, id]() { encodeFinished(id); });
    job->process->run(m_ffmpeg, arguments);
}

void TzConversionQueue::readProgress(int id)
{
    Job *job = m_jobs.at(id);
    job->progressBuffer += job->process->readAllStandardOutput();
    int end = 0;
    while ((end = job->progressBuffer.indexOf('\n')) >= 0) {
        const QByteArray line = job->progressBuffer.left(end).trimmed();
        job->progressBuffer.remove(0, end + 1);
        // A report that says nothing new is no sign of life.
        if (line.startsWith("out_time_us=") || line.startsWith("total_size=")) {
            QByteArray &last = line.startsWith("out_time_us=") ? job->lastOutTime : job->lastSize;
            if (line != last) {
                last = line;
                job->process->keepAlive();
            }
        }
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
    TzProcess *process = job->process;
    job->process = nullptr;
    job->errorTail += process->readAllStandardError();
    const TzProcess::Outcome outcome = process->outcome();
    const int exitCode = process->exitCode();
    TzProcess::discard(process);
    if (job->state == Cancelled || outcome == TzProcess::Stopped) {
        finish(id, Cancelled, tr("Cancelled"));
        return;
    }
    if (outcome == TzProcess::FailedToStart) {
        finish(id, Failed, tr("ffmpeg could not be started: %1").arg(QDir::toNativeSeparators(m_ffmpeg)));
        return;
    }
    if (outcome == TzProcess::TimedOut) {
        finish(id, Failed, tr("ffmpeg made no progress for %n second(s) and was stopped", nullptr, m_stallTimeout));
        return;
    }
    if (outcome != TzProcess::Exited || exitCode != 0) {
        const QString reason = lastErrorLine(job->errorTail).replace(job->input.childUrl().mid(5), job->inputPath);
        finish(id, Failed, reason.isEmpty() ? tr("ffmpeg stopped with exit code %1").arg(exitCode) : reason);
        return;
    }
    checkOutput(id);
}

// ffmpeg ends with 0 also when its input ended early or a stream was lost:
// what it wrote is read back before the job is done.
void TzConversionQueue::checkOutput(int id)
{
    Job *job = m_jobs.at(id);
    if (m_ffprobe.isEmpty()) {
        placeOutput(id);
        return;
    }
    job->process = new TzProcess(this);
    job->process->setTimeLimit(ProbeTimeLimit);
    job->process->setChildDirectory(job->scratch.fd());
    connect(job->process, &TzProcess::ended, this, [this, id]() {
        Job *job = m_jobs.at(id);
        TzProcess *process = job->process;
        job->process = nullptr;
        TzOutputCheck check;
        const bool read = process->succeeded() && check.read(process->readAllStandardOutput());
        // An ffprobe that cannot run says nothing about the output, as one
        // that is not installed.
        const bool unchecked = process->outcome() == TzProcess::FailedToStart;
        TzProcess::discard(process);
        if (job->state == Cancelled) {
            finish(id, Cancelled, tr("Cancelled"));
            return;
        }
        const QString failure = unchecked ? QString()
            : read                        ? check.incompleteReason(job->arguments, job->duration)
                                          : TzOutputCheck::tr("ffprobe cannot read the output");
        if (failure.isEmpty())
            placeOutput(id);
        else
            finish(id, Failed, failure);
    });
    job->process->run(m_ffprobe, TzOutputCheck::arguments(QStringLiteral("file:") + QLatin1String(PartName), false));
}

void TzConversionQueue::placeOutput(int id)
{
    Job *job = m_jobs.at(id);
    const QString wanted = QFileInfo(job->outputPath).fileName();
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const QString name = numberedName(wanted, attempt);
        switch (job->scratch.moveOut(QLatin1String(PartName), name)) {
        case TzScratchFolder::Moved:
            job->outputPath = job->scratch.parentPath() + QLatin1Char('/') + name;
            finish(id, Done, QString());
            return;
        case TzScratchFolder::NameTaken:
            continue;
        case TzScratchFolder::MoveFailed:
            finish(id, Failed, job->scratch.errorString());
            return;
        }
    }
    finish(id, Failed, tr("%1 exists already").arg(QDir::toNativeSeparators(job->outputPath)));
}

void TzConversionQueue::finish(int id, State state, const QString &message)
{
    Job *job = m_jobs.at(id);
    job->scratch.remove();
    job->input.close();
    job->started = true;
    job->state = state;
    job->errorString = message;
    if (state == Done && job->progress < 1) {
        job->progress = 1;
        Q_EMIT jobProgress(id, 1);
    }
    Q_EMIT jobFinished(id, state, message);
    startWaiting();
    if (isIdle())
        Q_EMIT allFinished();
}
