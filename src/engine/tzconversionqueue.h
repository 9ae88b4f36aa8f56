#pragma once

#include "tzprofile_export.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class TzProfileItem;
struct COOutput;

// Runs conversions with ffmpeg, a chosen number at a time, without waiting on
// the thread it lives in. Each job opens its input once (a regular file, or
// the job fails) and first asks ffprobe for its length so that its progress
// can be told. ffmpeg then writes into a folder of the job's own inside the
// output folder, which nobody else can reach; the finished file takes the
// output's name only when ffmpeg succeeded, and never replaces an existing
// file or follows a link: when the name is taken by then, the next free
// " (N)" name is used. A failed or cancelled job leaves no file behind, and
// what a killed run left in a folder is removed by the next job there.
// Outputs get the mode any program's new files get (0666 less the umask).
// What ffmpeg wrote is read back with ffprobe first (where ffprobe can
// run): a job is Done only when its output holds the streams the command
// wrote, for the input's length; otherwise it fails with what the output
// holds, and the output goes with the job's folder.
// Every ffmpeg and ffprobe dies with the process that runs the queue.
class TZPROFILE_EXPORT TzConversionQueue : public QObject
{
    Q_OBJECT

public:
    enum State {
        Waiting,
        Running,
        Done,
        Failed,
        Cancelled,
    };
    Q_ENUM(State)

    explicit TzConversionQueue(QObject *parent = nullptr);
    ~TzConversionQueue() override;

    // Empty: ffmpeg and ffprobe on the PATH.
    void setPrograms(const QString &ffmpeg, const QString &ffprobe);
    void setMaxRunning(int count);
    int maxRunning() const;
    // Threads each ffmpeg may use; 0 (the default) lets ffmpeg choose. With
    // several jobs at once, fewer threads each keep the machine responsive.
    void setThreadsPerJob(int threads);
    // The encoders' fastest presets: for test encodes, where only what is
    // written counts, not how well it looks.
    void setDraftEncoding(bool draft);
    // An encode that reports no progress for this long is stopped and
    // fails (default 120 seconds).
    void setStallTimeout(int seconds);

    // Adds a job converting inputPath into outputPath with profile's settings
    // (the task's output settings over them when output is given) and starts
    // it when a place is free. The id of the job, or -1 with the reason in
    // errorString when the settings make no command.
    int addJob(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
               const QString &outputPath, QString *errorString = nullptr);
    // folder/<input's base name>.<extension>, with " (2)", " (3)" ... added
    // when a file or a job of this queue has the name already. A dot-file's
    // name is its base name, and a long one is shortened so that every name
    // the queue may give the file fits the file system. Empty when extension
    // is not a plain file extension (TzEngineCommand::isFileExtension).
    QString freeOutputPath(const QString &folder, const QString &inputPath, const QString &extension) const;
    // A job that has not ended stops; it ends as Cancelled.
    void cancel(int job);
    void cancelAll();

    int jobCount() const;
    State state(int job) const;
    // 0 to 1; stays 0 while the input's length is unknown.
    double progress(int job) const;
    // Why a job failed: ffmpeg's own last error line where it gave one (the
    // last one an encoder or muxer gave, which names the cause).
    QString errorString(int job) const;
    // The file a job writes; once Done, the name it was given in the end.
    QString outputPath(int job) const;
    QStringList arguments(int job) const;
    // No job waiting or running.
    bool isIdle() const;

Q_SIGNALS:
    void jobStarted(int job);
    void jobProgress(int job, double fraction);
    // Done, Failed or Cancelled; message is the reason of a failure.
    void jobFinished(int job, TzConversionQueue::State state, const QString &message);
    void allFinished();

private:
    struct Job;
    void startWaiting();
    void startProbe(int job);
    void startEncode(int job);
    void readProgress(int job);
    void encodeFinished(int job);
    void checkOutput(int job);
    void placeOutput(int job);
    void removeLeftovers(const QString &folder);
    void finish(int job, State state, const QString &message);
    int runningCount() const;
    QStringList tuningArguments(const QStringList &arguments) const;

    QString m_ffmpeg;
    QString m_ffprobe;
    int m_maxRunning = 1;
    int m_threadsPerJob = 0;
    bool m_draftEncoding = false;
    int m_stallTimeout = 120;
    QVector<Job *> m_jobs;
    QStringList m_cleanedFolders;
};
