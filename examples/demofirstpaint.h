#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>

// Start-up benches time a program to its first painted window: with
// TZPROFILE_QUIT_AFTER_FIRST_PAINT set in the environment, the watched window
// reports "painted" on the standard output once it has been painted, and the
// program quits. Without it nothing is watched.
class DemoFirstPaint : public QObject
{
public:
    static void watch(QObject *window)
    {
        if (qEnvironmentVariableIsSet("TZPROFILE_QUIT_AFTER_FIRST_PAINT"))
            window->installEventFilter(new DemoFirstPaint(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint that is about to run comes first.
            QTimer::singleShot(0, this, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    using QObject::QObject;
};
