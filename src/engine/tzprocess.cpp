/*
 * Runs a child program and reduces the signals of QProcess to one outcome per run. run() starts
 * the limit timers and returns, while runToEnd() blocks; both go through launch(), which clears
 * the state of the previous run. Killing a child does not end the run by itself: expire() and
 * stop() leave a flag, and the finished handler turns it into TimedOut or Stopped. All ends meet
 * in end(), which keeps the first outcome and emits ended().
 */
#include "tzprocess_p.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

TzProcess::TzProcess(QObject *parent)
    : QProcess(parent)
    , m_timeLimit(new QTimer(this))
    , m_idleLimit(new QTimer(this))
{
    m_timeLimit->setSingleShot(true);
    m_idleLimit->setSingleShot(true);
    connect(m_timeLimit, &QTimer::timeout, this, &TzProcess::expire);
    connect(m_idleLimit, &QTimer::timeout, this, &TzProcess::expire);
    connect(this, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int, QProcess::ExitStatus status) {
                // A killed child looks like a crash, so the flags are asked before the exit
                // status. If a run was both expired and stopped, it counts as timed out.
                if (m_expired)
                    end(TimedOut);
                else if (m_stopped)
                    end(Stopped);
                else
                    end(status == QProcess::NormalExit ? Exited : Crashed);
            });
    // A program that never started gives no finished signal, so this is the one place its end is
    // noticed. Other errors are left to the finished handler.
    connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(FailedToStart);
    });
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    setChildProcessModifier([this]() { prepareChild(); });
#endif
}

TzProcess::~TzProcess()
{
    // Nobody hears of a child that goes with its owner.
    blockSignals(true);
    if (state() != NotRunning) {
        kill();
        waitForFinished();
    }
}

void TzProcess::setTimeLimit(int msecs)
{
    // The timer's interval doubles as the stored limit, which runToEnd() reads without starting
    // the timer. Negative values become 0, no limit.
    m_timeLimit->setInterval(qMax(0, msecs));
}

void TzProcess::setIdleLimit(int msecs)
{
    m_idleLimit->setInterval(qMax(0, msecs));
}

void TzProcess::keepAlive()
{
    // Restarts the countdown of a run in progress; outside a run, or without an idle limit, the
    // timer is inactive and must stay so.
    if (m_idleLimit->isActive())
        m_idleLimit->start();
}

void TzProcess::setChildDirectory(int directoryFd)
{
    m_childDirectory = directoryFd;
}

void TzProcess::setInheritedDescriptor(int fd)
{
    m_inheritedDescriptor = fd;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
void TzProcess::setupChildProcess()
{
    prepareChild();
}
#endif

// Runs in the child between fork and exec: only async-signal-safe calls.
void TzProcess::prepareChild()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the line above took effect.
    if (::getppid() != m_parentPid)
        ::_exit(127);
    if (m_childDirectory >= 0 && ::fchdir(m_childDirectory) != 0)
        ::_exit(127);
    // Clears close-on-exec in the child's copy alone, so the parent's descriptor does not leak
    // into other children.
    if (m_inheritedDescriptor >= 0 && ::fcntl(m_inheritedDescriptor, F_SETFD, 0) != 0)
        ::_exit(127);
}

void TzProcess::launch(const QString &program, const QStringList &arguments)
{
    m_outcome = NotEnded;
    m_expired = false;
    m_stopped = false;
    // Stored before the fork, since the child compares it with getppid() to notice a parent that
    // is already gone.
    m_parentPid = ::getpid();
    start(program, arguments);
}

void TzProcess::run(const QString &program, const QStringList &arguments)
{
    // The timers start before the launch because a failed start may be reported from inside it,
    // and end() can then stop them.
    if (m_timeLimit->interval() > 0)
        m_timeLimit->start();
    if (m_idleLimit->interval() > 0)
        m_idleLimit->start();
    launch(program, arguments);
}

// Waits without the timers, so that it also serves threads without an
// event loop.
TzProcess::Outcome TzProcess::runToEnd(const QString &program, const QStringList &arguments)
{
    launch(program, arguments);
    // The outcome is checked again after the wait, because waitForFinished() also returns false
    // for a program that failed to start, and that is no timeout.
    if (m_outcome == NotEnded && !waitForFinished(m_timeLimit->interval() > 0 ? m_timeLimit->interval() : -1)
        && m_outcome == NotEnded) {
        m_expired = true;
        kill();
        // Reaps the killed child; its finished signal sets TimedOut before the outcome is
        // returned.
        waitForFinished(-1);
    }
    return m_outcome;
}

void TzProcess::stop()
{
    if (state() == NotRunning)
        return;
    m_stopped = true;
    kill();
}

TzProcess::Outcome TzProcess::outcome() const
{
    return m_outcome;
}

bool TzProcess::succeeded() const
{
    return m_outcome == Exited && exitCode() == 0;
}

void TzProcess::discard(TzProcess *process)
{
    if (!process)
        return;
    // Cuts the signals of process, its own handlers included, so end() is not reached any more.
    // The timers are separate senders and have to be stopped by themselves.
    process->disconnect();
    process->m_timeLimit->stop();
    process->m_idleLimit->stop();
    // Whatever has not been reaped when the application goes is then.
    QObject *application = QCoreApplication::instance();
    // A parent must live in the same thread as its child object, so in other threads the process
    // goes without one.
    process->setParent(application && application->thread() == process->thread() ? application : nullptr);
    if (process->state() == NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, &QObject::deleteLater);
    // A start that fails after this point brings no finished signal, so the error has to trigger
    // the deletion.
    connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    process->kill();
}

void TzProcess::end(Outcome outcome)
{
    if (m_outcome != NotEnded)
        return;
    // Set before the signal, so that slots already see the result through outcome() and
    // succeeded().
    m_outcome = outcome;
    m_timeLimit->stop();
    m_idleLimit->stop();
    Q_EMIT ended(outcome);
}

void TzProcess::expire()
{
    if (state() == NotRunning)
        return;
    m_expired = true;
    kill();
}
