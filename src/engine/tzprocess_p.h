#pragma once

#include "tzprofile_export.h"

#include <QProcess>

class QTimer;

// The one way the engine runs ffmpeg and ffprobe. ended() comes exactly once
// per run, whether the program exited, crashed, never started, ran out of
// time or was stopped; a child never outlives the process that started it
// (it is killed when its parent dies, however the parent dies). An owner
// that goes away while its child still runs calls discard(), which kills
// and reaps the child without waiting for it.
class TZPROFILE_EXPORT TzProcess : public QProcess
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProcess)

public:
    enum Outcome {
        NotEnded,
        Exited,
        Crashed,
        FailedToStart,
        TimedOut,
        Stopped,
    };
    Q_ENUM(Outcome)

    explicit TzProcess(QObject *parent = nullptr);
    ~TzProcess() override;

    // The longest a run may take; 0 (the default) sets no limit.
    void setTimeLimit(int msecs);
    // The longest a run may go without keepAlive(); 0 (the default) sets no
    // limit. For programs whose reports tell that they still get somewhere.
    void setIdleLimit(int msecs);
    void keepAlive();

    // The child starts in this open folder instead of the current one: a
    // folder reached by descriptor cannot be swapped under it by name.
    void setChildDirectory(int directoryFd);
    // A descriptor of ours the child keeps across its start (ours are
    // closed on exec otherwise), reachable there as /proc/self/fd/N.
    void setInheritedDescriptor(int fd);

    // Starts program; ended() follows, also when it cannot be started.
    void run(const QString &program, const QStringList &arguments);
    // Runs program and waits for its end, for callers that are allowed to
    // block (the command-line tool, the synchronous probe).
    Outcome runToEnd(const QString &program, const QStringList &arguments);
    // Kills a running child; ended(Stopped) follows once it has gone.
    void stop();

    Outcome outcome() const;
    // Exited with exit code 0.
    bool succeeded() const;

    // Ends the owner's interest in process: no more signals reach anyone,
    // a running child is killed and the object deletes itself once the
    // child has been reaped. Null is allowed.
    static void discard(TzProcess *process);

Q_SIGNALS:
    void ended(TzProcess::Outcome outcome);

private:
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    void setupChildProcess() override;
#endif
    void prepareChild();
    void launch(const QString &program, const QStringList &arguments);
    void end(Outcome outcome);
    void expire();

    QTimer *m_timeLimit = nullptr;
    QTimer *m_idleLimit = nullptr;
    int m_childDirectory = -1;
    int m_inheritedDescriptor = -1;
    long m_parentPid = 0;
    Outcome m_outcome = NotEnded;
    bool m_expired = false;
    bool m_stopped = false;
};
