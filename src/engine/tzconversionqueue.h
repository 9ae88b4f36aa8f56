#pragma once

#include "tzprofile_export.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QProcess;
class TzProfileItem;
struct COOutput;

// Runs conversions with ffmpeg, a chosen number at a time, without waiting on
// the thread it lives in. Each job first asks ffprobe for the input's length
// so that its progress can be told, then encodes into a hidden file beside its
// output, which takes the output's name only when ffmpeg succeeded: a failed
// or cancelled job leaves no file behind, and an existing file is never
// replaced.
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

    // Adds a job converting inputPath into outputPath with profile's settings
    // (the task's output settings over them when output is given) and starts
    // it when a place is free. The id of the job, or -1 with the reason in
    // errorString when the settings make no command.
    int addJob(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
               const QString &outputPath, QString *errorString = nullptr);
    // folder/<input's base name>.<extension>, with " (2)", " (3)" ... added
    // when a file or a job of this queue has the name already.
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
    void finish(int job, State state, const QString &message);
    int runningCount() const;
    QStringList tuningArguments(const QStringList &arguments) const;

    QString m_ffmpeg;
    QString m_ffprobe;
    int m_maxRunning = 1;
    int m_threadsPerJob = 0;
    bool m_draftEncoding = false;
    QVector<Job *> m_jobs;
};
