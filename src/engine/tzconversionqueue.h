#pragma once

#include "tzprofile_export.h"
#include "tzsizeestimate.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVector>

#include <memory>

class QLockFile;
class QTimer;
class TzMediaProbe;
class TzProfileItem;
struct CIInput;
struct COOutput;
struct TzEncodeRule;
struct TzQueuedItem;

// The conversions a host has queued, one row each, run with ffmpeg a chosen
// number at a time without waiting on the thread the queue lives in.
//
// Each row is an item with an id that stays its own while the item lives
// (ids are never given twice): its input, the profile's settings (the task's
// output settings over them where given), its output folder and file, its
// state, and why it failed. A new item is first probed (several at once) for
// its length, which weighs its progress and gives its size estimate; it then
// waits until the queue runs and a place is free. The host may cancel, retry,
// remove and reorder items while the queue runs; an item that has ended is
// never converted again unless retried.
//
// Each conversion opens its input once (a regular file, or it fails) and has
// ffmpeg write into a folder of its own inside the output folder, which
// nobody else can reach; the finished file takes the output's name only when
// ffmpeg succeeded, and never replaces an existing file or follows a link:
// when the name is taken by then, the next free " (N)" name is used. A
// failed or cancelled conversion leaves no file behind, and what a killed
// run left in a folder is removed by the next conversion there. Outputs get
// the mode any program's new files get (0666 less the umask). What ffmpeg
// wrote is read back with ffprobe first (where ffprobe can run): an item is
// Done only when its output holds the streams the command wrote, for the
// input's length; otherwise it fails with what the output holds, and the
// output goes with its folder. Every ffmpeg and ffprobe dies with the
// process that runs the queue.
//
// Given a file (setFileName), the queue keeps itself there: read at once,
// written again after every change in the same way as the user's profiles
// (a new file read back before it replaces the old one). An item that was
// converting when the process ended waits again, and what it had written
// is removed.
class TZPROFILE_EXPORT TzConversionQueue : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY overallProgressChanged)

public:
    enum State {
        Waiting,
        Probing,
        Running,
        Done,
        Failed,
        Cancelled,
    };
    Q_ENUM(State)

    enum Role {
        IdRole = Qt::UserRole + 1,
        StateRole,
        InputPathRole,
        ProfileIdRole,
        ProfileNameRole,
        OutputFolderRole,
        OutputPathRole,
        ErrorStringRole,
        ProgressRole,
        DurationRole,
        SpeedRole,
        TimeLeftRole,
        SizeEstimateRole,
    };
    Q_ENUM(Role)

    explicit TzConversionQueue(QObject *parent = nullptr);
    ~TzConversionQueue() override;

    // Empty: ffmpeg and ffprobe on the PATH.
    void setPrograms(const QString &ffmpeg, const QString &ffprobe);
    // Encodes run at once. 0 (the default) leaves it to the queue, from the
    // cores, the free memory, the items still to encode and what the next
    // one's encoder uses well: about one per core for audio, more threads
    // each and fewer at once the larger the picture, one encode with all the
    // cores for a single item.
    void setMaxRunning(int count);
    int maxRunning() const;
    // One encode per core, no more than the free memory holds for the
    // largest encodes: for a host that wants a fixed number at once.
    static int defaultMaxRunning();
    // Threads each ffmpeg may use. 0 (the default) shares the cores among
    // the encodes running at once; an encode alone gets ffmpeg's own choice,
    // with fewer filter threads where its picture is measured to run faster
    // so.
    void setThreadsPerJob(int threads);
    // The encoders' fastest presets: for test encodes, where only what is
    // written counts, not how well it looks.
    void setDraftEncoding(bool draft);
    // An encode that reports no progress for this long is stopped and
    // fails (default 120 seconds).
    void setStallTimeout(int seconds);

    // Whether waiting items are started (the default). A queue that is not
    // running still probes what is added; the items it runs keep running.
    bool isRunning() const;
    void setRunning(bool running);
    void start();

    // Reads the queue kept in filePath (an item that was converting waits
    // again and what it wrote is removed) and keeps every later change
    // there; while it does, "<file>.owner" holds the file for this queue.
    // A missing file is an empty queue. Items already in the queue stay,
    // before those read. False, with the reason in fileErrorString(), when
    // another queue (of any process) keeps the file, which is then left
    // alone, or when a file is there that is not a whole queue of ours:
    // nothing of it is read, and it is kept aside as "<file>.unreadable"
    // for the user, never written over.
    bool setFileName(const QString &filePath);
    QString fileName() const;
    QString fileErrorString() const;
    // Writes the queue to its file now; a change is otherwise written once
    // the event loop runs again. False when it could not be written.
    bool save();

    // Adds an item converting inputPath into outputPath with profile's
    // settings (the task's output settings over them when output is given);
    // it runs when its probe has answered, the queue runs and a place is
    // free. Its id, or -1 with the reason in errorString when the settings
    // make no command.
    int addJob(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
               const QString &outputPath, QString *errorString = nullptr);
    // The same with the task's zoom mode (input's inZoomMode) when input is
    // given; without it, the profile's extension data in its model says.
    int addJob(const TzProfileItem &profile, const CIInput *input, const COOutput *output, const QString &inputPath,
               const QString &outputPath, QString *errorString = nullptr);
    // The same with the output named after the input in outputFolder
    // (freeOutputPath()).
    int addFile(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                const QString &outputFolder, QString *errorString = nullptr);
    // folder/<input's base name>.<extension>, with " (2)", " (3)" ... added
    // when a file or an item of this queue has the name already. A dot-file's
    // name is its base name, and a long one is shortened so that every name
    // the queue may give the file fits the file system. Empty when extension
    // is not a plain file extension (TzEngineCommand::isFileExtension).
    QString freeOutputPath(const QString &folder, const QString &inputPath, const QString &extension) const;

    // An item that has not ended stops; it ends as Cancelled.
    void cancel(int id);
    void cancelAll();
    // An item that has ended (done included) waits again, for a new output
    // of the next free name; false for one that has not ended.
    bool retry(int id);
    // Takes the item out of the queue. One that runs is stopped first and
    // leaves once its ffmpeg has gone, with what it had written.
    bool remove(int id);
    // Removes every item that is done, failed or cancelled.
    void removeEnded();
    // Gives an item that is not converting other settings, as addFile()
    // takes them, with the zoom mode of input where given: its command is
    // made again, its output named again in outputFolder and its input
    // probed again for the new estimate. One that has ended waits again,
    // for what it made was made with the old settings. False, with the
    // item as it was, for a running item, or when the settings make no
    // command (the reason in errorString).
    bool setSettings(int id, const TzProfileItem &profile, const CIInput *input, const COOutput *output,
                     const QString &outputFolder, QString *errorString = nullptr);
    // Gives an item that is not converting the video bitrate whose size
    // estimate comes to bytes: what its audio and container take is left
    // out first, over the input's length, so the item must have been
    // probed. The encode stays one pass. False, with the reason in
    // errorString, while the length is unknown, for an item whose encoder
    // takes no video bitrate, or when bytes leave no room for the picture.
    bool setTargetSize(int id, qint64 bytes, QString *errorString = nullptr);
    // Puts the item at row (the order in which waiting items start).
    bool move(int id, int row);

    int jobCount() const;
    // Ids in row order.
    QVector<int> ids() const;
    int idAt(int row) const;
    // -1 for an id that is not (or no longer) in the queue.
    int rowOf(int id) const;
    bool contains(int id) const;

    State state(int id) const;
    QString inputPath(int id) const;
    int profileId(int id) const;
    QString profileName(int id) const;
    // The settings an item converts with: the profile's fields, the task's
    // output settings over them where it has them. False for an unknown id.
    bool settings(int id, TzProfileItem *profile) const;
    // The zoom code its command was made with.
    int zoomMode(int id) const;
    QString outputFolder(int id) const;
    // The file an item writes; once Done, the name it was given in the end.
    QString outputPath(int id) const;
    QStringList arguments(int id) const;
    // Why an item failed: ffmpeg's own last error line where it gave one
    // (the last one an encoder or muxer gave, which names the cause).
    QString errorString(int id) const;
    // 0 to 1; stays 0 while the input's length is unknown.
    double progress(int id) const;
    // The input's length in seconds; 0 until its probe has answered.
    double duration(int id) const;
    // What the last probe of the item's input found (jobProbed() tells when
    // it answers); an empty answer before the first one, or for an unknown
    // id. A host that needs to know what a file holds asks here rather than
    // running ffprobe on it again.
    TzMediaProbe probe(int id) const;
    // Seconds of media converted per second, smoothed; 0 until known.
    double speed(int id) const;
    // Seconds until the item is done at its present speed; -1 when unknown.
    double timeLeft(int id) const;
    TzSizeEstimate sizeEstimate(int id) const;

    // Done items and ended ones count as whole; the others by how far they
    // got, each weighed by its input's length.
    double overallProgress() const;
    // Media seconds converted per second by all running items together.
    double overallSpeed() const;
    // Seconds until every item that has not ended is done; -1 when unknown.
    double overallTimeLeft() const;
    TzSizeEstimate totalSizeEstimate() const;
    int count(State state) const;
    // While items remain: "42%, 2 of 5 done, 1:20 left"; once all have
    // ended: what became of them ("2 done, 1 cancelled").
    QString summary() const;
    // 75 s as "1:15", an hour and more as "1:02:05".
    static QString durationText(double seconds);

    // No item probing, waiting or running.
    bool isIdle() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // The item's probe has answered: probe() holds what it found, its
    // length and size estimate are known, and it waits for its turn. With
    // no ffprobe to run, the empty answer comes before addJob() returns.
    void jobProbed(int id);
    void jobStarted(int id);
    void jobProgress(int id, double fraction);
    // Done, Failed or Cancelled; message is the reason of a failure.
    void jobFinished(int id, TzConversionQueue::State state, const QString &message);
    void overallProgressChanged();
    // Every item has ended: how many are done, failed and cancelled.
    void allFinished(int done, int failed, int cancelled);
    void runningChanged(bool running);
    // The queue's file could not be written (a full disk, a folder that
    // became read-only); the file keeps what it held before.
    void saveFailed(const QString &reason);

private:
    struct Job;
    Job *job(int id) const;
    int appendJob(Job *job);
    void startWaiting();
    void startProbes();
    void takeProbe(Job *job, const TzMediaProbe &probe);
    void probeAnswered(int id, const TzMediaProbe &probe);
    void startEncode(int id);
    void readProgress(int id);
    void encodeFinished(int id);
    void checkOutput(int id);
    void placeOutput(int id);
    void removeLeftovers(const QString &folder);
    void finish(int id, State state, const QString &message);
    void takeOut(int row);
    void setState(Job *job, State state);
    void changed(int id, const QVector<int> &roles);
    void scheduleSave();
    Job *restoredJob(const TzQueuedItem &item, State saved);
    int encodingCount() const;
    int leftCount() const;
    TzEncodeRule ruleOf(const Job *job) const;
    QStringList tuningArguments(const QStringList &arguments, int threads, int filterThreads) const;

    QString m_ffmpeg;
    QString m_ffprobe;
    int m_maxRunning = 0;
    int m_maxProbes = 1;
    int m_threadsPerJob = 0;
    bool m_draftEncoding = false;
    bool m_running = true;
    int m_stallTimeout = 120;
    int m_nextId = 0;
    QVector<Job *> m_jobs;
    // The same, by id: a host asks by id for every row it shows.
    QHash<int, Job *> m_jobById;
    QStringList m_cleanedFolders;
    QString m_fileName;
    QString m_fileErrorString;
    std::unique_ptr<QLockFile> m_owner;
    QTimer *m_saveTimer = nullptr;
};
