/*
 * Runs a list of conversions through ffmpeg and shows it to views as a list model. An item goes
 * from Probing to Waiting to Running and ends as Done, Failed or Cancelled; a retry or new
 * settings send it back. startProbes() and startWaiting() move the list on and are called again
 * whenever an answer or an end may have freed a place. An encode writes into a scratch folder, is
 * read back with ffprobe and then moved to its final name by placeOutput(). Callbacks carry an
 * item's id and look the job up again. Once setFileName() took a file, changes are saved there.
 */
#include "tzconversionqueue.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzconversionqueuefile_p.h"
#include "tzencoderule_p.h"
#include "tzenginecapabilities.h"
#include "tzenginecommand.h"
#include "tzinputfile_p.h"
#include "tzmediaprobe.h"
#include "tzoutputcheck_p.h"
#include "tzprobetimelimit_p.h"
#include "tzprocess_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzscratchfolder_p.h"
#include "tztaskrecords_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

#include <climits>
#include <limits>

namespace {

// startEncode() makes its folders with this prefix and the clean-up finds leftovers by it, so the
// two have to agree; folders made under another prefix would stay behind.
const char ScratchPrefix[] = ".tzprofile-";
// What ffmpeg writes in the job's own folder; -f names the container.
const char PartName[] = "output";
// How much of a new speed reading goes into the smoothed one.
const double SpeedWeight = 0.25;
// Readings closer together than this say more about ffmpeg's buffers than
// about its speed.
const qint64 MinReadingInterval = 400;
// Room kept in a name for the " (N)" a taken name gets.
const int NumberRoom = 8;
// A limit in bytes, not characters, which is why fittedName() measures the encoded name.
const int NameMax = NAME_MAX;
// Next to a queue's file while a queue keeps it.
const char OwnerSuffix[] = ".owner";
// Where the icons sit among a profile's fields.
const int IconField = 1;
const int LargeIconField = 2;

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
        // For "[ac3 @ 0x55] Bad rate" the bracket is found at 11, and the text from 13 on, "Bad
        // rate", is returned. The search runs from the end, so the last such line is met first.
        if (line.startsWith('[') && line.contains(" @ 0x") && end > 0)
            return QString::fromLocal8Bit(line.mid(end + 2)).trimmed();
    }
    // Splitting even empty text yields one element, so constLast() has something to read. If
    // ffmpeg said nothing the result is empty, and encodeFinished() names the exit code instead.
    return QString::fromLocal8Bit(lines.constLast()).trimmed();
}

// The picture an encode writes: the task's frame over the profile's; 0 when
// neither names one (the input's then).
qint64 writtenPixels(const TzProfileItem &profile, const COOutput *output)
{
    // Widened to 64 bits before the multiplication, so that large sides do not overflow; a
    // negative side counts as 0.
    if (!output)
        return qint64(qMax(0, profile.width)) * qMax(0, profile.height);
    // The task's settings are laid on a blank profile and measured by a second call without
    // records, which ends the recursion after one step.
    TzProfileItem task;
    TzTaskRecords::takeOutputSettings(*output, &task);
    return writtenPixels(task, nullptr);
}

// A dot-file (".mp4") is all base name; otherwise the last suffix goes.
QString baseNameOf(const QString &fileName)
{
    // "clip.tar.gz" gives "clip.tar", while ".mp4", with its dot at 0, stays whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

// stem + tail, the stem cut by whole characters until the name, with room
// for a number, fits the file system's limit.
QString fittedName(QString stem, const QString &tail)
{
    // A character outside the basic plane takes two QChars; both go together, or half a character
    // would be left in the name. With a limit of 255 bytes, stem and tail may fill 247. The tail
    // is never cut, so at worst it is returned alone.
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
    // "clip.mp4" at attempt 1 becomes "clip (2).mp4", since an unnumbered name counts as number 1.
    // "clip (3).mp4" at attempt 1 has its 3 read and cut off and becomes "clip (4).mp4". A " (1)"
    // is not taken for a number given here, so "clip (1).mp4" becomes "clip (1) (2).mp4".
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

// A profile made from the fields an item keeps.
void applyFields(TzProfileFields::Values values, int profileId, TzProfileItem *profile)
{
    // Icons are of no use here, and are not looked for.
    values[IconField].clear();
    // The values came in as a copy, so clearing them here leaves the icons in the item's own
    // fields, which save() writes back.
    values[LargeIconField].clear();
    TzProfileFields::apply(values, QString(), profile);
    profile->setProfileID(profileId);
}

} // namespace

// One item of the list, owned by the queue and deleted in takeOut() or with the queue. The state
// alone does not say whether it is at rest: a cancelled item keeps its process until that has
// gone, so methods that replace or delete things look at both.
struct TzConversionQueue::Job {
    int id = -1;
    QStringList arguments;
    QString inputPath;
    QString outputPath;
    QString extension;
    int profileId = -1;
    QString profileName;
    TzProfileFields::Values profileValues;
    // Tells an item given no task records from one given default ones; after a restart the command
    // has to be built with null again in the first case.
    bool hasOutput = false;
    COOutput output;
    int zoomMode = 1;
    // Decides through ruleOf() how many encodes run side by side. It stays 0 when the settings
    // name no frame, until takeProbe() puts in the input's picture size.
    qint64 framePixels = 0;
    State state = Waiting;
    QString errorString;
    // The probe's answer.
    bool probed = false;
    TzMediaProbe probe;
    double duration = 0;
    // What the output must hold: the length of the streams it keeps.
    double outputLength = 0;
    TzSizeEstimate estimate;
    // Set while a probe is out, and counted by startProbes() against the limit. Deleting it
    // cancels the delivery of the answer.
    QObject *probeContext = nullptr;
    // Set by remove() while a process still runs; finish() then takes the item out of the list.
    bool removeWhenEnded = false;
    // This run's progress.
    double progress = 0;
    double outTime = 0;
    double speed = 0;
    // Where outTime stood at the last speed reading; together with readingClock it gives the next
    // one.
    double readingOutTime = 0;
    QElapsedTimer readingClock;
    TzProcess *process = nullptr;
    // While its ffmpeg runs; the read-back that follows takes no place.
    bool encoding = false;
    // ffmpeg's -threads and -filter_threads for this run; 0 leaves them to ffmpeg.
    int threads = 0;
    int filterThreads = 0;
    // Output arrives in arbitrary pieces, so the start of an unfinished line waits here for the
    // rest.
    QByteArray progressBuffer;
    QByteArray lastOutTime;
    QByteArray lastSize;
    QByteArray errorTail;
    // Held open from the start of the run until finish(), because ffmpeg reads the input through
    // this descriptor.
    TzInputFile input;
    TzScratchFolder scratch;

    // Copies all that the command was made from, so later changes to the profile do not reach the
    // item. State, error text, probe answer and progress are left alone; callers set those to
    // suit.
    void takeSettings(const QStringList &command, const QString &path, const TzProfileItem &profile,
                      const CIInput *task, const COOutput *taskOutput)
    {
        arguments = command;
        outputPath = QFileInfo(path).absoluteFilePath();
        extension = profile.formatExt;
        profileId = profile.profileID();
        profileName = profile.nativeName();
        profileValues = TzProfileFields::valuesOf(&profile);
        hasOutput = taskOutput != nullptr;
        output = taskOutput ? *taskOutput : COOutput();
        // As the command took it, for the same command after a restart.
        zoomMode = TzEngineCommand::zoomMode(profile, task);
        framePixels = writtenPixels(profile, taskOutput);
    }
    // True for a cancelled item even while its process is still stopping; where that matters,
    // callers test the process too.
    bool hasEnded() const { return state == Done || state == Failed || state == Cancelled; }
    double currentSpeed() const { return state == Running ? speed : 0; }
    double timeLeft() const
    {
        if (state == Done)
            return 0;
        // -1 stands for unknown: not running, no speed reading yet, or an input of unknown length.
        // Otherwise 600 seconds of which 150 are written, at speed 2.5, leave 180 seconds.
        if (state != Running || speed <= 0 || duration <= 0)
            return -1;
        return qMax(0.0, duration - outTime) / speed;
    }
    // Clears what belongs to one run only. Invalidating the clock makes readProgress() take a
    // fresh starting point, so the pause between two runs does not count as slow encoding.
    void resetRun()
    {
        progress = 0;
        outTime = 0;
        speed = 0;
        readingOutTime = 0;
        readingClock.invalidate();
        progressBuffer.clear();
        lastOutTime.clear();
        lastSize.clear();
        errorTail.clear();
    }
};

TzConversionQueue::TzConversionQueue(QObject *parent)
    : QAbstractListModel(parent)
    , m_maxProbes(qMax(1, QThread::idealThreadCount()))
    , m_saveTimer(new QTimer(this))
{
    qRegisterMetaType<TzConversionQueue::State>();
    qRegisterMetaType<TzSizeEstimate>();
    setPrograms(QString(), QString());
    m_saveTimer->setSingleShot(true);
    // Fires at the next turn of the event loop, so a burst of changes is written to the file once.
    m_saveTimer->setInterval(0);
    connect(m_saveTimer, &QTimer::timeout, this, &TzConversionQueue::save);
}

TzConversionQueue::~TzConversionQueue()
{
    // The timer will not fire any more, so a pending save is made now, while the jobs it has to
    // write still exist.
    if (m_saveTimer->isActive())
        save();
    for (Job *job : qAsConst(m_jobs)) {
        // The context goes before the job, so that a probe's late answer is not delivered to a
        // queue being destroyed.
        delete job->probeContext;
        TzProcess::discard(job->process);
        delete job;
    }
}

// Affects processes started from now on. Either program may stay empty if the default is not
// found: without ffprobe items go on unprobed and unchecked, without ffmpeg startWaiting() fails
// them.
void TzConversionQueue::setPrograms(const QString &ffmpeg, const QString &ffprobe)
{
    m_ffmpeg = ffmpeg.isEmpty() ? TzEngineCapabilities::defaultProgram() : ffmpeg;
    m_ffprobe = ffprobe.isEmpty() ? TzMediaProbe::defaultProgram() : ffprobe;
}

// 0 lets TzEncodeRule decide from cores, memory and picture size. Lowering the number stops
// nothing that runs; it only holds back the next starts.
void TzConversionQueue::setMaxRunning(int count)
{
    m_maxRunning = qMax(0, count);
    startWaiting();
}

int TzConversionQueue::maxRunning() const
{
    return m_maxRunning;
}

// Reckons with the largest pictures the rule knows. Memory for five such encodes on four cores
// gives 4, memory for none still gives 1, and an unknown amount of memory (negative) leaves the
// cores as the only limit.
int TzConversionQueue::defaultMaxRunning()
{
    const int cores = qMax(1, QThread::idealThreadCount());
    const TzEncodeRule largest = TzEncodeRule::of(std::numeric_limits<qint64>::max());
    const qint64 availableKiB = TzEncodeRule::availableMemoryKiB();
    return availableKiB < 0 ? cores : int(qBound(qint64(1), availableKiB / largest.memoryKiB, qint64(cores)));
}

// 0 lets startWaiting() share out the cores. The value is read when an item starts, so encodes
// already running keep theirs.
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

bool TzConversionQueue::isRunning() const
{
    return m_running;
}

// Switching off holds back waiting items only; a running encode goes on to its end, and probes are
// still made. The signal is sent before the first item starts.
void TzConversionQueue::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
    startWaiting();
}

void TzConversionQueue::start()
{
    setRunning(true);
}

// Arguments that depend on the machine and its load rather than on the item. They are worked out
// at each start and are not stored in the item's command, so a retry under other conditions gets
// other values.
QStringList TzConversionQueue::tuningArguments(const QStringList &arguments, int threads, int filterThreads) const
{
    const int codecAt = arguments.indexOf(QStringLiteral("-c:v"));
    const QString codec = codecAt >= 0 ? arguments.value(codecAt + 1) : QString();
    const bool x26x = codec == QLatin1String("libx264") || codec == QLatin1String("libx265");
    QStringList tuning;
    if (threads > 0) {
        tuning << QStringLiteral("-threads") << QString::number(threads);
        // x265 runs its own worker pool, whose size comes from its pools parameter. For 4 threads
        // the result is "-threads 4 -x265-params pools=4:frame-threads=1:log-level=error".
        if (codec == QLatin1String("libx265"))
            tuning << QStringLiteral("-x265-params")
                   << QStringLiteral("pools=%1:frame-threads=1:log-level=error").arg(threads);
    }
    if (filterThreads > 0 && arguments.contains(QStringLiteral("-vf")))
        tuning << QStringLiteral("-filter_threads") << QString::number(filterThreads);
    // A preset the profile has chosen is kept, also for drafts.
    if (m_draftEncoding && x26x && !arguments.contains(QStringLiteral("-preset:v")))
        tuning << QStringLiteral("-preset:v") << QStringLiteral("ultrafast");
    if (m_draftEncoding && codec.startsWith(QLatin1String("libvpx")))
        tuning << QStringLiteral("-deadline") << QStringLiteral("realtime") << QStringLiteral("-cpu-used") << QStringLiteral("8");
    return tuning;
}

TzConversionQueue::Job *TzConversionQueue::job(int id) const
{
    return m_jobById.value(id);
}

int TzConversionQueue::appendJob(Job *job)
{
    // Ids count up and are not handed out twice, so a late callback for a removed item finds
    // nothing instead of a newer item. They are not saved either: items read from a file get new
    // ones.
    job->id = m_nextId++;
    beginInsertRows(QModelIndex(), m_jobs.size(), m_jobs.size());
    m_jobs.append(job);
    m_jobById.insert(job->id, job);
    endInsertRows();
    return job->id;
}

int TzConversionQueue::addJob(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                              const QString &outputPath, QString *errorString)
{
    return addJob(profile, nullptr, output, inputPath, outputPath, errorString);
}

int TzConversionQueue::addJob(const TzProfileItem &profile, const CIInput *input, const COOutput *output,
                              const QString &inputPath, const QString &outputPath, QString *errorString)
{
    QStringList arguments;
    QString error;
    // The command is built before anything is added, so settings that make none leave the list
    // unchanged and the caller gets -1 with the reason.
    if (!TzEngineCommand::build(profile, input, output, inputPath, outputPath, &arguments, &error)) {
        if (errorString)
            *errorString = error;
        return -1;
    }
    auto *job = new Job;
    job->inputPath = inputPath;
    job->takeSettings(arguments, outputPath, profile, input, output);
    job->state = Probing;
    const int id = appendJob(job);
    scheduleSave();
    // Without ffprobe the item is answered inside this call, and in a running queue it may start
    // as well, so signals about the new id can come before the caller has received it.
    startProbes();
    return id;
}

int TzConversionQueue::addFile(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                               const QString &outputFolder, QString *errorString)
{
    const QString outputPath = freeOutputPath(outputFolder, inputPath, profile.formatExt);
    if (outputPath.isEmpty()) {
        if (errorString)
            *errorString = tr("\"%1\" is not a file extension (1 to 16 letters and digits)").arg(profile.formatExt);
        return -1;
    }
    return addJob(profile, output, inputPath, outputPath, errorString);
}

QString TzConversionQueue::freeOutputPath(const QString &folder, const QString &inputPath, const QString &extension) const
{
    if (!TzEngineCommand::isFileExtension(extension))
        return {};
    const QString name = fittedName(baseNameOf(QFileInfo(inputPath).fileName()), QLatin1Char('.') + extension);
    const QDir dir(folder);
    // exists() follows links and is false for one whose target is missing, so links are asked
    // about separately. Names promised to other items count as well: "a.mov" and "a.avi" converted
    // to mp4 in one folder get "a.mp4" and "a (2).mp4" before either is written. Failed and
    // cancelled items hold no name.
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
    // Only a forecast, since another program may take the name before the encode ends;
    // placeOutput() then counts on from here.
    for (int attempt = 1; isTaken(path); ++attempt)
        path = dir.absoluteFilePath(numberedName(name, attempt));
    return path;
}

void TzConversionQueue::cancel(int id)
{
    Job *job = this->job(id);
    // An item that is already stopping is in state Cancelled and returns here, so its process is
    // not stopped twice.
    if (!job || job->hasEnded())
        return;
    if (job->process) {
        // finish() runs when the process has gone.
        setState(job, Cancelled);
        job->process->stop();
        return;
    }
    // A probing or waiting item has no process to wait for and ends at once. Dropping the context
    // keeps the probe's answer from arriving afterwards.
    delete job->probeContext;
    job->probeContext = nullptr;
    finish(id, Cancelled, tr("Cancelled"));
}

void TzConversionQueue::cancelAll()
{
    // Works on a copy of the ids, because cancelling may take items out of the list. finish() may
    // also start a later waiting item in between; the loop reaches that one in its turn and stops
    // it.
    const QVector<int> all = ids();
    for (int id : all)
        cancel(id);
}

bool TzConversionQueue::retry(int id)
{
    Job *job = this->job(id);
    // An item restored from a file whose settings no longer make a command
    // has none to run again.
    if (!job || !job->hasEnded() || job->process || job->arguments.isEmpty())
        return false;
    const QString folder = QFileInfo(job->outputPath).absolutePath();
    // Its own earlier failure holds no name; a done output keeps its own.
    job->state = Cancelled;
    // After a failure "clip.mp4" is given again if nobody took it meanwhile. After a success the
    // file is on the disk, so the new run gets "clip (2).mp4" and the earlier output stays.
    const QString outputPath = freeOutputPath(folder, job->inputPath, job->extension);
    // The output is the last argument of every command, so a new name needs no new build.
    job->arguments.last() = TzEngineCommand::localFileUrl(outputPath);
    job->outputPath = outputPath;
    job->errorString.clear();
    job->resetRun();
    // An earlier probe answer is used again. An item that was restored as ended, or cancelled
    // before its answer came, has none and is probed first.
    setState(job, job->probed ? Waiting : Probing);
    changed(id, {});
    scheduleSave();
    startProbes();
    startWaiting();
    return true;
}

bool TzConversionQueue::remove(int id)
{
    const int row = rowOf(id);
    if (row < 0)
        return false;
    Job *job = m_jobs.at(row);
    // ffmpeg goes first, so that what it wrote goes with its folder.
    if (job->process) {
        // Marked before cancel(), which returns early for an item already stopping; the mark still
        // makes finish() take it out. True is returned although the row stays until the process
        // has gone.
        job->removeWhenEnded = true;
        cancel(id);
        return true;
    }
    // Read before takeOut() deletes the job. Only the removal of an unfinished item can complete
    // the queue; clearing ended ones from an idle list does not announce the end a second time.
    const bool wasActive = !job->hasEnded();
    takeOut(row);
    startProbes();
    startWaiting();
    if (wasActive && isIdle())
        Q_EMIT allFinished(count(Done), count(Failed), count(Cancelled));
    return true;
}

// Only for items without a process, which would otherwise be left running with nobody to end it.
// The job leaves the list and the id table before endRemoveRows(), so that views asking back find
// both in step, and is deleted after that.
void TzConversionQueue::takeOut(int row)
{
    Job *job = m_jobs.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    m_jobs.removeAt(row);
    m_jobById.remove(job->id);
    endRemoveRows();
    delete job->probeContext;
    delete job;
    scheduleSave();
    Q_EMIT overallProgressChanged();
}

void TzConversionQueue::removeEnded()
{
    // Goes from the last row up, so a removal does not shift the rows still to be visited.
    for (int row = m_jobs.size() - 1; row >= 0; --row) {
        const Job *job = m_jobs.at(row);
        if (job->hasEnded() && !job->process)
            remove(job->id);
    }
}

bool TzConversionQueue::move(int id, int row)
{
    const int from = rowOf(id);
    if (from < 0 || row < 0 || row >= m_jobs.size())
        return false;
    if (from == row)
        return true;
    // Qt counts the target before the row is taken out: moving row 1 to 3 has to name 4, moving
    // row 3 to 1 names 1. A move onto itself is not allowed there, hence the earlier return. The
    // order matters beyond the view, as items start in it.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), row > from ? row + 1 : row);
    m_jobs.move(from, row);
    endMoveRows();
    scheduleSave();
    return true;
}

int TzConversionQueue::jobCount() const
{
    return m_jobs.size();
}

QVector<int> TzConversionQueue::ids() const
{
    QVector<int> all;
    all.reserve(m_jobs.size());
    for (const Job *job : m_jobs)
        all.append(job->id);
    return all;
}

int TzConversionQueue::idAt(int row) const
{
    // value() gives null for a row outside the list, so the caller gets -1.
    const Job *job = m_jobs.value(row);
    return job ? job->id : -1;
}

int TzConversionQueue::rowOf(int id) const
{
    for (int row = 0; row < m_jobs.size(); ++row) {
        if (m_jobs.at(row)->id == id)
            return row;
    }
    return -1;
}

bool TzConversionQueue::contains(int id) const
{
    return job(id) != nullptr;
}

TzConversionQueue::State TzConversionQueue::state(int id) const
{
    const Job *job = this->job(id);
    // An unknown id reads as Failed; contains() tells it from an item that really failed.
    return job ? job->state : Failed;
}

QString TzConversionQueue::inputPath(int id) const
{
    const Job *job = this->job(id);
    return job ? job->inputPath : QString();
}

int TzConversionQueue::profileId(int id) const
{
    const Job *job = this->job(id);
    return job ? job->profileId : -1;
}

QString TzConversionQueue::profileName(int id) const
{
    const Job *job = this->job(id);
    return job ? job->profileName : QString();
}

QString TzConversionQueue::outputFolder(int id) const
{
    const Job *job = this->job(id);
    return job ? QFileInfo(job->outputPath).absolutePath() : QString();
}

QString TzConversionQueue::outputPath(int id) const
{
    const Job *job = this->job(id);
    return job ? job->outputPath : QString();
}

QStringList TzConversionQueue::arguments(int id) const
{
    const Job *job = this->job(id);
    return job ? job->arguments : QStringList();
}

QString TzConversionQueue::errorString(int id) const
{
    const Job *job = this->job(id);
    return job ? job->errorString : QString();
}

double TzConversionQueue::progress(int id) const
{
    const Job *job = this->job(id);
    return job ? job->progress : 0;
}

double TzConversionQueue::duration(int id) const
{
    const Job *job = this->job(id);
    return job ? job->duration : 0;
}

TzMediaProbe TzConversionQueue::probe(int id) const
{
    const Job *job = this->job(id);
    return job ? job->probe : TzMediaProbe();
}

double TzConversionQueue::speed(int id) const
{
    const Job *job = this->job(id);
    return job ? job->currentSpeed() : 0;
}

double TzConversionQueue::timeLeft(int id) const
{
    const Job *job = this->job(id);
    return job ? job->timeLeft() : -1;
}

TzSizeEstimate TzConversionQueue::sizeEstimate(int id) const
{
    const Job *job = this->job(id);
    return job ? job->estimate : TzSizeEstimate();
}

// Weighs items by length, not by number. One of 100 seconds half done, one of 300 not begun and
// one of unknown length, weighed at 200, give 50 / 600, about 8%. Failed and cancelled items count
// as fully reached, so the value gets to 1 when all have ended.
double TzConversionQueue::overallProgress() const
{
    double known = 0;
    int knownCount = 0;
    for (const Job *job : m_jobs) {
        if (job->duration > 0) {
            known += job->duration;
            ++knownCount;
        }
    }
    // An input of unknown length weighs as much as the average one.
    const double unknownWeight = knownCount > 0 ? known / knownCount : 1;
    double total = 0;
    double reached = 0;
    for (const Job *job : m_jobs) {
        const double weight = job->duration > 0 ? job->duration : unknownWeight;
        total += weight;
        reached += weight * (job->hasEnded() ? 1.0 : job->progress);
    }
    return total > 0 ? reached / total : 0;
}

double TzConversionQueue::overallSpeed() const
{
    double speed = 0;
    for (const Job *job : m_jobs)
        speed += job->currentSpeed();
    return speed;
}

double TzConversionQueue::overallTimeLeft() const
{
    double remaining = 0;
    for (const Job *job : m_jobs) {
        if (job->hasEnded())
            continue;
        // A single unfinished item of unknown length makes the whole sum unknown. That includes
        // items whose probe has not answered yet, so a time appears only once the lengths are in.
        if (job->duration <= 0)
            return -1;
        remaining += qMax(0.0, job->duration - job->outTime);
    }
    // Comes before the speed is looked at: with nothing left to do the answer is 0, not the -1 of
    // a queue that has no speed.
    if (remaining <= 0)
        return 0;
    const double speed = overallSpeed();
    return speed > 0 ? remaining / speed : -1;
}

TzSizeEstimate TzConversionQueue::totalSizeEstimate() const
{
    TzSizeEstimate total;
    for (const Job *job : m_jobs)
        total += job->estimate;
    return total;
}

int TzConversionQueue::count(State state) const
{
    int n = 0;
    for (const Job *job : m_jobs)
        n += job->state == state ? 1 : 0;
    return n;
}

// 75 seconds give "1:15". 3725 seconds give "2:05" first, which is padded to "02:05" behind the
// hour: "1:02:05". A negative time shows as "0:00".
QString TzConversionQueue::durationText(double seconds)
{
    const qint64 whole = qMax<qint64>(0, qRound64(seconds));
    const QString minutesAndSeconds = QStringLiteral("%1:%2").arg(whole / 60 % 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (whole < 3600)
        return minutesAndSeconds;
    return QStringLiteral("%1:%2").arg(whole / 3600).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

QString TzConversionQueue::summary() const
{
    const int done = count(Done);
    const int failed = count(Failed);
    const int cancelled = count(Cancelled);
    QStringList parts;
    if (!isIdle()) {
        parts << tr("%1%").arg(int(overallProgress() * 100));
        parts << tr("%1 of %2 done").arg(done).arg(m_jobs.size());
        const double left = overallTimeLeft();
        if (left >= 0)
            parts << tr("%1 left").arg(durationText(left));
        return parts.join(QLatin1String(", "));
    }
    // An empty list says "0 done" rather than nothing, while a list with only failures leaves the
    // zero out.
    if (done > 0 || (failed == 0 && cancelled == 0))
        parts << tr("%n done", nullptr, done);
    if (failed > 0)
        parts << tr("%n failed", nullptr, failed);
    if (cancelled > 0)
        parts << tr("%n cancelled", nullptr, cancelled);
    return parts.join(QLatin1String(", "));
}

bool TzConversionQueue::isIdle() const
{
    // A cancelled item whose process is still going keeps the queue busy, so allFinished is not
    // sent before the last process has ended.
    for (const Job *job : m_jobs) {
        if (!job->hasEnded() || job->process)
            return false;
    }
    return true;
}

int TzConversionQueue::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_jobs.size();
}

QVariant TzConversionQueue::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of another model, rows outside the list and children, so the access below
    // stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Job *job = m_jobs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(job->inputPath).fileName();
    case Qt::ToolTipRole:
        return QDir::toNativeSeparators(job->inputPath);
    case IdRole:
        return job->id;
    case StateRole:
        return QVariant::fromValue(job->state);
    case InputPathRole:
        return job->inputPath;
    case ProfileIdRole:
        return job->profileId;
    case ProfileNameRole:
        return job->profileName;
    case OutputFolderRole:
        return QFileInfo(job->outputPath).absolutePath();
    case OutputPathRole:
        return job->outputPath;
    case ErrorStringRole:
        return job->errorString;
    case ProgressRole:
        return job->progress;
    case DurationRole:
        return job->duration;
    case SpeedRole:
        return job->currentSpeed();
    case TimeLeftRole:
        return job->timeLeft();
    case SizeEstimateRole:
        return QVariant::fromValue(job->estimate);
    default:
        return {};
    }
}

QHash<int, QByteArray> TzConversionQueue::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    const QMetaEnum roles = QMetaEnum::fromType<Role>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        // "OutputPathRole" loses its last four letters and gets a small first one: "outputPath".
        // Each key of the Role enum has to end in "Role" for this to work.
        QByteArray name = roles.key(i);
        name.chop(4);
        name[0] = char(QChar::toLower(uint(name.at(0))));
        names.insert(roles.value(i), name);
    }
    return names;
}

// Changes and announces the state, no more. Saving, probing and starting the next item are up to
// the caller.
void TzConversionQueue::setState(Job *job, State state)
{
    job->state = state;
    changed(job->id, {StateRole});
}

// An empty list of roles tells views that any of them may have changed.
void TzConversionQueue::changed(int id, const QVector<int> &roles)
{
    const int row = rowOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), roles);
}

int TzConversionQueue::encodingCount() const
{
    int count = 0;
    for (const Job *job : m_jobs)
        count += job->encoding ? 1 : 0;
    return count;
}

// Items still to encode, those encoding now included.
int TzConversionQueue::leftCount() const
{
    int count = 0;
    for (const Job *job : m_jobs)
        count += job->encoding || job->state == Waiting || job->state == Probing ? 1 : 0;
    return count;
}

TzEncodeRule TzConversionQueue::ruleOf(const Job *job) const
{
    // A command without a video encoder writes sound only and is ruled as a picture of no size.
    if (!job->arguments.contains(QStringLiteral("-c:v")))
        return TzEncodeRule::of(0);
    // A picture of unknown size counts as a large one.
    return TzEncodeRule::of(job->framePixels > 0 ? job->framePixels : 1920 * 1080);
}

void TzConversionQueue::startProbes()
{
    int probing = 0;
    for (const Job *job : qAsConst(m_jobs))
        probing += job->probeContext ? 1 : 0;
    bool answered = false;
    for (int row = 0; row < m_jobs.size() && probing < m_maxProbes; ++row) {
        Job *job = m_jobs.at(row);
        if (job->state != Probing || job->probeContext)
            continue;
        // Without ffprobe an empty answer is taken at once, so items do not hang in Probing.
        // Starting them waits until the loop is over.
        if (m_ffprobe.isEmpty()) {
            takeProbe(job, TzMediaProbe());
            answered = true;
            continue;
        }
        // Gone with the item: the probe's answer then reaches nobody.
        job->probeContext = new QObject(this);
        ++probing;
        // The callback gets the id and not the pointer, because the job may be deleted before the
        // answer comes.
        const int id = job->id;
        TzMediaProbe::probeAsync(
            job->inputPath, job->probeContext, [this, id](const TzMediaProbe &probe) { probeAnswered(id, probe); },
            m_ffprobe);
    }
    if (answered)
        startWaiting();
}

// An input ffprobe cannot read, or an ffprobe that cannot run, leaves the
// length unknown; the conversion itself then says what is wrong.
void TzConversionQueue::takeProbe(Job *job, const TzMediaProbe &probe)
{
    // Lets retry() skip a second probe, and setTargetSize() rely on the length.
    job->probed = true;
    job->probe = probe;
    job->duration = probe.duration();
    // Worked out from the command as well as the input, since the output may keep only some of the
    // streams. checkOutput() later measures the written file against it.
    job->outputLength = TzOutputCheck::expectedLength(job->arguments, probe);
    if (job->framePixels <= 0)
        job->framePixels = qint64(probe.width()) * probe.height();
    job->estimate = TzSizeEstimate::ofCommand(job->arguments, probe);
    setState(job, Waiting);
    changed(job->id, {DurationRole, SizeEstimateRole, TimeLeftRole});
    Q_EMIT overallProgressChanged();
    Q_EMIT jobProbed(job->id);
}

void TzConversionQueue::probeAnswered(int id, const TzMediaProbe &probe)
{
    Job *job = this->job(id);
    // An answer for an item cancelled or removed in the meantime is dropped; it would otherwise
    // bring the item back to Waiting.
    if (!job || job->state != Probing)
        return;
    if (job->probeContext) {
        // This runs in a callback tied to that object, so it is deleted later rather than under
        // its own call. Clearing the pointer at once frees the probe's place for startProbes()
        // below.
        job->probeContext->deleteLater();
        job->probeContext = nullptr;
    }
    takeProbe(job, probe);
    startProbes();
    startWaiting();
}

void TzConversionQueue::startWaiting()
{
    if (!m_running)
        return;
    const int cores = qMax(1, QThread::idealThreadCount());
    for (int row = 0; row < m_jobs.size(); ++row) {
        Job *job = m_jobs.at(row);
        if (job->state != Waiting)
            continue;
        // The items start in their order: the first waiting one decides.
        const int left = leftCount();
        const int running = encodingCount();
        const int jobs = m_maxRunning > 0
            ? m_maxRunning
            : ruleOf(job).jobs(cores, left, running, TzEncodeRule::availableMemoryKiB());
        // Returns rather than looks further: a large item that has no room yet is not overtaken by
        // smaller ones behind it. Both counts are taken anew for each item, as the one started
        // before has changed them.
        if (running >= jobs)
            return;
        // Shared among the encodes that can really come about: if 4 may run but only 2 are left,
        // the cores are divided by 2.
        job->threads = m_threadsPerJob > 0 ? m_threadsPerJob : TzEncodeRule::threadsEach(cores, qMin(jobs, left));
        // Filter threads are set only when the encoder's own number is left to ffmpeg.
        job->filterThreads = job->threads > 0 ? 0 : ruleOf(job).filterThreadsAlone(cores);
        const int id = job->id;
        job->resetRun();
        setState(job, Running);
        scheduleSave();
        Q_EMIT jobStarted(id);
        // finish() calls startWaiting() again, so the items behind this one may already be under
        // way when it returns; the loop then skips them by their state. An item failing here was
        // not counted as encoding and took no place.
        if (m_ffmpeg.isEmpty()) {
            finish(id, Failed, tr("ffmpeg was not found; install ffmpeg or put it on the PATH"));
            continue;
        }
        // What the user named may have become a FIFO or a folder since the
        // item was added; from here on, the file opened now is converted.
        if (!job->input.open(job->inputPath)) {
            finish(id, Failed, job->input.errorString());
            continue;
        }
        startEncode(id);
    }
}

void TzConversionQueue::removeLeftovers(const QString &folder)
{
    // Done once for each folder, before this queue makes its first scratch folder there.
    if (m_cleanedFolders.contains(folder))
        return;
    m_cleanedFolders.append(folder);
    TzScratchFolder::removeLeftovers(folder, QLatin1String(ScratchPrefix));
}

void TzConversionQueue::startEncode(int id)
{
    Job *job = this->job(id);
    const QString folder = QFileInfo(job->outputPath).absolutePath();
    removeLeftovers(folder);
    if (!job->scratch.create(folder, QLatin1String(ScratchPrefix))) {
        finish(id, Failed, job->scratch.errorString());
        return;
    }

    QStringList arguments = job->arguments;
    // Only this copy names the opened input; the stored command keeps the path, so it can be shown
    // and used again.
    arguments[arguments.indexOf(QStringLiteral("-i")) + 1] = job->input.childUrl();
    // Relative to the job's own folder, where ffmpeg starts.
    arguments.last() = QStringLiteral("file:") + QLatin1String(PartName);
    // Before "-f <format> <output>", which end every command.
    const QStringList tuning = tuningArguments(arguments, job->threads, job->filterThreads);
    // Each insertion makes the list one longer, so the next argument lands behind the last one:
    // "-threads", "4" end up in that order in front of "-f", the format and the output.
    for (const QString &argument : tuning)
        arguments.insert(arguments.size() - 3, argument);
    // Prepended from back to front, the command begins "-loglevel error -progress pipe:1
    // -nostats". Standard output then carries only progress reports, and standard error only what
    // lastErrorLine() looks for.
    arguments.prepend(QStringLiteral("-nostats"));
    arguments.prepend(QStringLiteral("pipe:1"));
    arguments.prepend(QStringLiteral("-progress"));
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-loglevel"));

    job->process = new TzProcess(this);
    // The limit runs from the last keepAlive(), which readProgress() calls when a report shows
    // something new, so a slow encode is not stopped for taking long.
    job->process->setIdleLimit(m_stallTimeout * 1000);
    // Given as a descriptor, so the relative output name leads into this very folder.
    job->process->setChildDirectory(job->scratch.fd());
    job->process->setInheritedDescriptor(job->input.fd());
    connect(job->process, &QProcess::readyReadStandardOutput, this, [this, id]() { readProgress(id); });
    connect(job->process, &QProcess::readyReadStandardError, this, [this, id]() {
        Job *job = this->job(id);
        // Keeps the last 4096 bytes: the reason for a failure stands near the end, and a talkative
        // encode does not fill the memory.
        job->errorTail = (job->errorTail + job->process->readAllStandardError()).right(4096);
    });
    connect(job->process, &TzProcess::ended, this, [this, id]() { encodeFinished(id); });
    // Takes one of the places counted by encodingCount() until encodeFinished() gives it back.
    job->encoding = true;
    job->process->run(m_ffmpeg, arguments);
}

void TzConversionQueue::readProgress(int id)
{
    Job *job = this->job(id);
    job->progressBuffer += job->process->readAllStandardOutput();
    int end = 0;
    bool moved = false;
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
        if (!line.startsWith("out_time_us="))
            continue;
        // The key with its "=" is 12 characters long and the value is in microseconds:
        // "out_time_us=2500000" is 2.5 seconds. Text that is no number reads as 0 and is passed
        // over below, as is a time behind the one already reached.
        const double seconds = line.mid(12).toDouble() / 1e6;
        if (seconds > job->outTime) {
            job->outTime = seconds;
            moved = true;
        }
    }
    if (!moved)
        return;
    if (!job->readingClock.isValid()) {
        job->readingClock.start();
        job->readingOutTime = job->outTime;
    } else if (job->readingClock.elapsed() >= MinReadingInterval) {
        // Seconds of output for each second of the clock: 1 second written in 400 ms is a speed of
        // 2.5. The first report only sets the starting point, so what happened before it does not
        // count.
        const double reading = (job->outTime - job->readingOutTime) * 1000 / job->readingClock.restart();
        job->readingOutTime = job->outTime;
        // The first reading is taken as it is, later ones by a quarter: from speed 2, a reading of
        // 4 leads to 2.5.
        job->speed = job->speed > 0 ? job->speed + SpeedWeight * (reading - job->speed) : reading;
    }
    // Does not go backwards and stops at 1, also if the input is longer than the probe said. With
    // an unknown length it stays 0 until finish() sets it to 1.
    if (job->duration > 0)
        job->progress = qMax(job->progress, qBound(0.0, job->outTime / job->duration, 1.0));
    changed(id, {ProgressRole, SpeedRole, TimeLeftRole});
    Q_EMIT jobProgress(id, job->progress);
    Q_EMIT overallProgressChanged();
}

void TzConversionQueue::encodeFinished(int id)
{
    Job *job = this->job(id);
    TzProcess *process = job->process;
    // Cleared first, so the item no longer counts as encoding and checkOutput() can put the
    // read-back process in the same place.
    job->process = nullptr;
    job->encoding = false;
    job->errorTail += process->readAllStandardError();
    const TzProcess::Outcome outcome = process->outcome();
    const int exitCode = process->exitCode();
    TzProcess::discard(process);
    // Asked before the exit code: an encode that was cancelled just as it ended well is still a
    // cancelled one, and its output goes with the scratch folder.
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
        // ffmpeg knew the input only by the name of its descriptor, so the message is given the
        // path the user knows.
        const QString reason = lastErrorLine(job->errorTail).replace(job->input.childUrl().mid(5), job->inputPath);
        finish(id, Failed, reason.isEmpty() ? tr("ffmpeg stopped with exit code %1").arg(exitCode) : reason);
        return;
    }
    checkOutput(id);
    // The next encode need not wait for the read-back.
    startWaiting();
}

// ffmpeg ends with 0 also when its input ended early or a stream was lost:
// what it wrote is read back before the job is done.
void TzConversionQueue::checkOutput(int id)
{
    Job *job = this->job(id);
    if (m_ffprobe.isEmpty()) {
        placeOutput(id);
        return;
    }
    // The state stays Running and the process is set again, so cancel() works during the read-back
    // too, while encoding is already false and the next item may start.
    job->process = new TzProcess(this);
    job->process->setTimeLimit(tzProbeTimeLimit);
    job->process->setChildDirectory(job->scratch.fd());
    connect(job->process, &TzProcess::ended, this, [this, id]() {
        Job *job = this->job(id);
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
        // Three cases: an ffprobe that did not start lets the output pass, an answer is compared
        // with the expected length, and anything else means the file cannot be read. An empty text
        // stands for success.
        const QString failure = unchecked ? QString()
            : read                        ? check.incompleteReason(job->arguments, job->outputLength)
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
    Job *job = this->job(id);
    const QString wanted = QFileInfo(job->outputPath).fileName();
    // The move itself reports a taken name, so a file that appeared since the name was chosen is
    // not overwritten. With "clip.mp4" taken, "clip (2).mp4" and "clip (3).mp4" follow.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const QString name = numberedName(wanted, attempt);
        switch (job->scratch.moveOut(QLatin1String(PartName), name)) {
        case TzScratchFolder::Moved:
            // The item takes the name the file really got, before finish() announces and saves it.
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

// The common end of every run and cancellation. The scratch folder goes first, so a successful
// output must have been moved out by then. The list is brought up to date before jobFinished is
// sent, so slots see the final state. takeOut() deletes the job, so nothing after it may use the
// pointer. allFinished comes last, as startWaiting() may still have found work.
void TzConversionQueue::finish(int id, State state, const QString &message)
{
    Job *job = this->job(id);
    job->scratch.remove();
    job->input.close();
    job->errorString = message;
    if (state == Done && job->progress < 1) {
        job->progress = 1;
        Q_EMIT jobProgress(id, 1);
    }
    setState(job, state);
    changed(id, {});
    scheduleSave();
    Q_EMIT overallProgressChanged();
    Q_EMIT jobFinished(id, state, message);
    if (job->removeWhenEnded)
        takeOut(rowOf(id));
    startWaiting();
    if (isIdle())
        Q_EMIT allFinished(count(Done), count(Failed), count(Cancelled));
}

void TzConversionQueue::scheduleSave()
{
    // A queue without a file saves nothing. Starting the timer again while it runs merges the
    // changes into one write.
    if (!m_fileName.isEmpty())
        m_saveTimer->start();
}

QString TzConversionQueue::fileName() const
{
    return m_fileName;
}

QString TzConversionQueue::fileErrorString() const
{
    return m_fileErrorString;
}

bool TzConversionQueue::save()
{
    // A direct call also covers the save that was pending.
    m_saveTimer->stop();
    if (m_fileName.isEmpty())
        return false;
    // States are written by their enum names, so renaming one makes files that hold the old name
    // unreadable to setFileName(). Running is kept as such: it tells restoredJob() to clear up
    // what that run left behind.
    const QMetaEnum states = QMetaEnum::fromType<State>();
    QVector<TzQueuedItem> items;
    items.reserve(m_jobs.size());
    for (const Job *job : qAsConst(m_jobs)) {
        TzQueuedItem item;
        item.inputPath = job->inputPath;
        item.outputPath = job->outputPath;
        // A probe is asked again, whatever the file holds by then.
        item.state = QLatin1String(states.valueToKey(job->state == Probing ? Waiting : job->state));
        item.errorString = job->errorString;
        item.hasOutput = job->hasOutput;
        item.output = job->output;
        item.zoomMode = job->zoomMode;
        item.profileId = job->profileId;
        item.profile = job->profileValues;
        items.append(item);
    }
    if (TzConversionQueueFile::write(m_fileName, items))
        return true;
    Q_EMIT saveFailed(tr("The queue could not be saved in %1").arg(QDir::toNativeSeparators(m_fileName)));
    return false;
}

bool TzConversionQueue::setFileName(const QString &filePath)
{
    // Forgotten first, so that after a refused lock the queue has no file and does not write to
    // one it does not hold.
    m_fileName.clear();
    m_fileErrorString.clear();
    const QString path = QFileInfo(filePath).absoluteFilePath();
    // Two queues running the same items would convert each twice.
    m_owner.reset(new QLockFile(path + QLatin1String(OwnerSuffix)));
    // With 0 a lock does not expire by age, so a queue that runs for hours keeps its file.
    m_owner->setStaleLockTime(0);
    if (!m_owner->tryLock()) {
        m_fileErrorString = m_owner->error() == QLockFile::LockFailedError
            ? tr("%1 is in use by another queue").arg(QDir::toNativeSeparators(path))
            : tr("cannot write next to %1").arg(QDir::toNativeSeparators(path));
        m_owner.reset();
        return false;
    }
    m_fileName = path;
    QVector<TzQueuedItem> items;
    const QMetaEnum states = QMetaEnum::fromType<State>();
    QVector<State> saved;
    bool whole = TzConversionQueueFile::read(m_fileName, &items);
    // All states are turned back before the first item is added; an unknown name clears whole and
    // ends the loop, so a damaged file adds no items at all.
    for (int i = 0; whole && i < items.size(); ++i) {
        saved.append(State(states.keyToValue(items.at(i).state.toLatin1().constData(), &whole)));
    }
    if (!whole) {
        // The next save writes under the same name and would replace what the file holds. False
        // reports the unreadable content, yet the file name and the lock are kept, so the queue
        // goes on saving there.
        const QString aside = TzConversionQueueFile::keepAside(m_fileName);
        m_fileErrorString = aside.isEmpty()
            ? tr("%1 is no queue file and could not be moved aside").arg(QDir::toNativeSeparators(m_fileName))
            : tr("%1 is no queue file; it was kept as %2").arg(QDir::toNativeSeparators(m_fileName), QDir::toNativeSeparators(aside));
        return false;
    }
    for (int i = 0; i < items.size(); ++i)
        appendJob(restoredJob(items.at(i), saved.at(i)));
    startProbes();
    return true;
}

TzConversionQueue::Job *TzConversionQueue::restoredJob(const TzQueuedItem &item, State saved)
{
    TzProfileItem profile;
    applyFields(item.profile, item.profileId, &profile);
    CIInput task;
    // The zoom mode is the one setting of the input records that an item keeps, so a blank record
    // with it is enough to build the command.
    task.inZoomMode = item.zoomMode;
    const COOutput *output = item.hasOutput ? &item.output : nullptr;
    const QString outputPath = QFileInfo(item.outputPath).absoluteFilePath();
    QStringList arguments;
    QString error;
    // The command is made again from the settings and checked as any other:
    // the file chooses no argument of its own.
    const bool built = TzEngineCommand::build(profile, &task, output, item.inputPath, outputPath, &arguments, &error);
    auto *job = new Job;
    job->inputPath = item.inputPath;
    job->takeSettings(arguments, outputPath, profile, &task, output);
    // As they were kept, icons included.
    job->profileValues = item.profile;
    job->errorString = item.errorString;
    // Such an item is shown as failed with the reason instead of being dropped; retry() refuses
    // it, but setSettings() can give it a working command.
    if (!built) {
        job->state = Failed;
        job->errorString = error;
        return job;
    }
    // Ended items stay as they were and are not probed, so their length and estimate are unknown
    // until a retry. Waiting and interrupted ones begin again with a probe.
    if (saved == Done || saved == Failed || saved == Cancelled) {
        job->state = saved;
        return job;
    }
    job->state = Probing;
    // What a conversion killed with its process had written.
    if (saved == Running)
        TzScratchFolder::removeLeftovers(QFileInfo(job->outputPath).absolutePath(), QLatin1String(ScratchPrefix));
    return job;
}

bool TzConversionQueue::setSettings(int id, const TzProfileItem &profile, const CIInput *input, const COOutput *output,
                                    const QString &outputFolder, QString *errorString)
{
    Job *job = this->job(id);
    // Settings cannot change under a process. This refusal gives no error text, unlike the ones
    // below.
    if (!job || job->state == Running || job->process)
        return false;
    // The name it holds is free for it again; a done output keeps its file.
    const QString heldPath = job->outputPath;
    // Emptied so that freeOutputPath() does not take the item's own claim for another's; on
    // failure the path is put back.
    job->outputPath.clear();
    const QString outputPath = freeOutputPath(outputFolder, job->inputPath, profile.formatExt);
    QStringList arguments;
    // Set beforehand for the case that no path was found, since build() is then not called to give
    // a reason of its own.
    QString error = tr("\"%1\" is not a file extension (1 to 16 letters and digits)").arg(profile.formatExt);
    if (outputPath.isEmpty()
        || !TzEngineCommand::build(profile, input, output, job->inputPath, outputPath, &arguments, &error)) {
        job->outputPath = heldPath;
        if (errorString)
            *errorString = error;
        return false;
    }
    delete job->probeContext;
    job->probeContext = nullptr;
    job->takeSettings(arguments, outputPath, profile, input, output);
    job->errorString.clear();
    job->resetRun();
    // The probe is asked again although the input is the same, because takeProbe() works out the
    // expected length and the estimate from the new command.
    job->probed = false;
    job->duration = 0;
    job->estimate = TzSizeEstimate();
    setState(job, Probing);
    changed(id, {});
    scheduleSave();
    Q_EMIT overallProgressChanged();
    startProbes();
    return true;
}

// The estimate grows with the video bitrate along a line; the bitrate
// where it meets the wanted size is read off two points of it.
bool TzConversionQueue::setTargetSize(int id, qint64 bytes, QString *errorString)
{
    const Job *job = this->job(id);
    TzProfileItem profile;
    // Puts the task's own settings into the profile, so the estimates and the new command below
    // need no output records.
    if (!job || !settings(id, &profile))
        return false;
    CIInput task;
    task.inZoomMode = job->zoomMode;
    auto estimateAt = [&profile, job](int kbps) {
        profile.videoBitRate = kbps;
        const TzSizeEstimate size = TzSizeEstimate::of(profile, nullptr, job->probe);
        // The estimate is a range; its middle is aimed at.
        return (double(size.low()) + double(size.high())) / 2;
    };
    QString error;
    const int lowRate = 1000;
    const int highRate = 2000;
    const double low = estimateAt(lowRate);
    const double perKbps = (estimateAt(highRate) - low) / (highRate - lowRate);
    // If 1000 kbps give 50 MB and 2000 kbps give 90 MB, each kbps adds 0.04 MB; for 70 MB the
    // answer is 1000 + 20 / 0.04 = 1500 kbps. A line that does not rise gives 0 here and is
    // refused below.
    const double kbps = perKbps > 0 ? lowRate + (double(bytes) - low) / perKbps : 0;
    // Asked first, since without a length the estimates above say nothing and the other messages
    // would mislead.
    if (!job->probed || job->duration <= 0)
        error = tr("the length of %1 is not known yet").arg(QDir::toNativeSeparators(job->inputPath));
    else if (profile.audioFormat != 0 || TzEngineCommand::videoRateControl(profile, nullptr) == TzEngineCommand::NoRateControl
             || perKbps <= 0)
        error = tr("the profile's video encoder takes no bitrate");
    else if (kbps < 1)
        error = tr("%1 leaves no room for the picture").arg(QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat));
    else if (kbps > INT_MAX)
        error = tr("%1 is more than the encoder takes").arg(QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat));
    if (!error.isEmpty()) {
        if (errorString)
            *errorString = error;
        return false;
    }
    // The fraction is cut off, so rounding does not push the size over the wanted one.
    profile.videoBitRate = int(kbps);
    return setSettings(id, profile, &task, nullptr, QFileInfo(job->outputPath).absolutePath(), errorString);
}

bool TzConversionQueue::settings(int id, TzProfileItem *profile) const
{
    const Job *job = this->job(id);
    if (!job || !profile)
        return false;
    // Reads the item's own copy of the profile, not the model's. The icons are left out, and the
    // task's output settings, if there are any, go on top.
    applyFields(job->profileValues, job->profileId, profile);
    if (job->hasOutput)
        TzTaskRecords::takeOutputSettings(job->output, profile);
    return true;
}

int TzConversionQueue::zoomMode(int id) const
{
    const Job *job = this->job(id);
    // An unknown id gets 1, the same value a new job starts with.
    return job ? job->zoomMode : 1;
}
