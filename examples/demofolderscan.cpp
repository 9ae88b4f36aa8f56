/*
 * Walks the folders in run() on the worker thread, collects accepted paths in a local list and
 * hands them over in one signal at the end, so nobody sees a partial list.
 */
#include "demofolderscan.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

DemoFolderScan::DemoFolderScan(const QStringList &folders, const AcceptSuffix &accept, QObject *parent)
    : QThread(parent)
    , m_folders(folders)
    , m_accept(accept)
{
}

DemoFolderScan::~DemoFolderScan()
{
    // Order matters: without the request, wait() would block until the whole walk ended, and run()
    // still reads the members.
    requestInterruption();
    wait();
}

void DemoFolderScan::run()
{
    QStringList paths;
    for (const QString &folder : m_folders) {
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext() && !isInterruptionRequested()) {
            const QString path = files.next();
            if (m_accept(QFileInfo(path).suffix()))
                paths << path;
        }
    }
    if (isInterruptionRequested())
        return;
    std::sort(paths.begin(), paths.end());
    Q_EMIT listed(paths);
}
