#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

// Work the user need not wait for to see the window runs once, right after
// the window's first paint.
class DemoFirstPaint : public QObject
{
public:
    static void after(QObject *window, std::function<void()> work)
    {
        window->installEventFilter(new DemoFirstPaint(window, std::move(work)));
    }

    // Start-up benches time a program to its first painted window: with
    // TZPROFILE_QUIT_AFTER_FIRST_PAINT set in the environment, the window
    // reports "painted" on the standard output once it has been painted, and
    // the program quits. Asked for last, the report comes before the other
    // work that waits for the paint.
    static void reportIfAsked(QObject *window)
    {
        if (!qEnvironmentVariableIsSet("TZPROFILE_QUIT_AFTER_FIRST_PAINT"))
            return;
        after(window, [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint that is about to run comes first.
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    DemoFirstPaint(QObject *parent, std::function<void()> work)
        : QObject(parent)
        , m_work(std::move(work))
    {
    }

    std::function<void()> m_work;
};
