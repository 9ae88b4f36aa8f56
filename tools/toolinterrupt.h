#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, SIGINT, SIGTERM and SIGHUP reach the event loop as
// interrupted() instead of ending the process, so a command can cancel its
// encodes and remove what they had half written. After the first one the
// previous handlers are back: a second Ctrl+C ends the tool at once.
class ToolInterrupt : public QObject
{
    Q_OBJECT

public:
    explicit ToolInterrupt(QObject *parent = nullptr);
    ~ToolInterrupt() override;

    bool isInterrupted() const;
    // 128 plus the signal's number, as shells report a command a signal ended.
    int exitStatus() const;

Q_SIGNALS:
    void interrupted();

private:
    void readSignal();
    void restoreHandlers();

    QSocketNotifier *m_notifier = nullptr;
    int m_signal = 0;
};
