/*
 * Carries a signal from its handler into the event loop through a socket pair: forwardSignal()
 * writes the number, the notifier wakes readSignal(), and that records the signal, restores the
 * previous handlers and emits interrupted(). Nothing is noticed until an event loop runs. The
 * sockets and saved handlers are file-wide because a plain signal handler receives no object.
 */
#include "toolinterrupt.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int caughtCount = int(sizeof(caughtSignals) / sizeof(caughtSignals[0]));

int s_sockets[2] = {-1, -1};
struct sigaction s_previous[caughtCount];
bool s_installed = false;

// A signal handler may do next to nothing: it hands the number to the event
// loop through a socket.
void forwardSignal(int number)
{
    const char byte = char(number);
    const ssize_t written = ::write(s_sockets[1], &byte, 1);
    Q_UNUSED(written);
}

} // namespace

ToolInterrupt::ToolInterrupt(QObject *parent)
    : QObject(parent)
{
    // While another instance has its handlers installed, this one stays inert, with no notifier.
    if (s_installed || ::socketpair(AF_UNIX, SOCK_STREAM, 0, s_sockets) != 0)
        return;
    m_notifier = new QSocketNotifier(s_sockets[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ToolInterrupt::readSignal);

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where the system supports it, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < caughtCount; ++i)
        sigaction(caughtSignals[i], &action, &s_previous[i]);
    s_installed = true;
}

ToolInterrupt::~ToolInterrupt()
{
    if (!m_notifier)
        return;
    // Must come before the sockets close, or a late signal would write to a closed descriptor.
    restoreHandlers();
    delete m_notifier;
    ::close(s_sockets[0]);
    ::close(s_sockets[1]);
    s_sockets[0] = s_sockets[1] = -1;
}

bool ToolInterrupt::isInterrupted() const
{
    return m_signal != 0;
}

int ToolInterrupt::exitStatus() const
{
    return 128 + m_signal;
}

void ToolInterrupt::readSignal()
{
    char byte = 0;
    if (::read(s_sockets[0], &byte, 1) != 1 || m_signal != 0)
        return;
    m_signal = byte;
    restoreHandlers();
    Q_EMIT interrupted();
}

void ToolInterrupt::restoreHandlers()
{
    if (!s_installed)
        return;
    for (int i = 0; i < caughtCount; ++i)
        sigaction(caughtSignals[i], &s_previous[i], nullptr);
    s_installed = false;
}
