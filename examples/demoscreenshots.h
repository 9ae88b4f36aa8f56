#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class DemoWindow;
class QPixmap;

// Renders the demo's windows to PNG files without waiting for a user: the
// main window, a conversion in progress, the open picker on a group and with
// a search, and the settings dialog. Nothing is run modally.
class DemoScreenshots
{
    Q_DECLARE_TR_FUNCTIONS(DemoScreenshots)

public:
    explicit DemoScreenshots(DemoWindow *window);

    // Writes the pictures into folder; false when one of them could not be
    // rendered or written. writtenFiles() names the files written.
    bool render(const QString &folder);
    QStringList writtenFiles() const;
    QString errorString() const;

private:
    bool save(const QPixmap &picture, const QString &folder, const QString &name);
    // Converts the window's files and pictures it at a fifth of the way.
    bool renderConversion(const QString &folder);

    DemoWindow *m_window = nullptr; // not owned
    QStringList m_written;
    QString m_error;
};
