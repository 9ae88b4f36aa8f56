/*
 * Carries profile changes both ways between the model and the user's files. A save goes through
 * the user files to disk; a change on disk comes back through the file system watcher and makes
 * the model reload. Both paths renew the watch, and the constructor sets the first one.
 */
#include "demofilesync.h"

#include "demouserfiles.h"

#include <TzProfileModel>
#include <UxMessageBox>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QWidget>

DemoFileSync::DemoFileSync(TzProfileModel *model, const DemoUserFiles *userFiles, QWidget *window)
    : QObject(window)
    , m_model(model)
    , m_userFiles(userFiles)
    , m_window(window)
    , m_watcher(new QFileSystemWatcher(this))
{
    // A save replaces the file, which ends a watch on it; the folder's watch
    // sees the new one arrive.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DemoFileSync::onFolderChanged);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DemoFileSync::onFolderChanged);
    watch();
}

DemoFileSync::~DemoFileSync() = default;

bool DemoFileSync::save()
{
    QString failedFile;
    const bool saved = m_userFiles->save(m_model, &failedFile);
    // Needed after a failed save as well as a good one, since the folder or file may have come
    // into being during this call.
    watch();
    if (saved) {
        m_failureShown = false;
        return true;
    }
    // A successful save is what clears the flag: of two failures in a row the second is silent,
    // while a failure after a good save is shown again.
    if (!m_failureShown) {
        m_failureShown = true;
        UxMessageBox::warning(m_window, tr("Save Profiles"),
                              tr("Your profiles could not be saved to \"%1\": the disk may be full, the folder "
                                 "read-only, or another program may be saving the file right now.\n\nYour "
                                 "changes are kept while the program runs, and the next change tries again.")
                                  .arg(QDir::toNativeSeparators(failedFile)),
                              QMessageBox::Ok);
    }
    return false;
}

void DemoFileSync::onFolderChanged()
{
    watch();
    // Our own saves come back here too; the model then finds nothing new.
    m_model->reloadUserProfiles(m_userFiles->userProfileFile());
}

void DemoFileSync::watch()
{
    const QString folder = m_userFiles->folder();
    const QString file = m_userFiles->userProfileFile();
    // QFileSystemWatcher cannot watch a path that does not exist, so a missing one is skipped
    // until a later call finds it.
    if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (QFileInfo(file).isFile() && !m_watcher->files().contains(file))
        m_watcher->addPath(file);
}
