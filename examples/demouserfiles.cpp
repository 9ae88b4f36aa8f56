/*
 * Derives the paths of the user's files from one folder and lets the profile model read and write
 * them. Loading brings in the catalogue with both XML files before the extra data; saving first
 * makes sure that the folder exists, then tries the writes one after another and reports the first
 * failure.
 */
#include "demouserfiles.h"

#include <TzProfileModel>

#include <QDir>

DemoUserFiles::DemoUserFiles(const QString &folder)
    : m_folder(folder)
{
}

QString DemoUserFiles::folder() const
{
    return m_folder;
}

QString DemoUserFiles::userProfileFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("userprofiles.xml"));
}

QString DemoUserFiles::recentUsedFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("recentprofiles.xml"));
}

QString DemoUserFiles::queueFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("queue.xml"));
}

bool DemoUserFiles::load(TzProfileModel *model, const QString &catalogue, int setID, const QString &iconFolder) const
{
    if (!model->loadProfileFromDB(catalogue, setID, iconFolder, userProfileFile(), recentUsedFile()))
        return false;
    model->loadprofileextdata(m_folder);
    return true;
}

bool DemoUserFiles::save(TzProfileModel *model, QString *failedFile) const
{
    QString failed;
    if (!QDir().mkpath(m_folder))
        failed = m_folder;
    // Each file on its own: one that fails does not keep the others from being saved.
    if (!model->saveUserProfiles(userProfileFile()) && failed.isEmpty())
        failed = userProfileFile();
    // The save stands left of &&, as the other way round an earlier failure would skip it.
    if (!model->saveRecentUsedProfiles(recentUsedFile()) && failed.isEmpty())
        failed = recentUsedFile();
    if (!model->saveprofileextdata(m_folder) && failed.isEmpty())
        failed = QDir(m_folder).filePath(QStringLiteral("profileext.data"));
    // Written on success too, which clears a name left from an earlier call.
    if (failedFile)
        *failedFile = failed;
    return failed.isEmpty();
}
