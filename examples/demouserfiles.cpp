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

bool DemoUserFiles::load(TzProfileModel *model, const QString &catalogue, int setID, const QString &iconFolder) const
{
    if (!model->loadProfileFromDB(catalogue, setID, iconFolder, userProfileFile(), recentUsedFile()))
        return false;
    model->loadprofileextdata(m_folder);
    return true;
}

bool DemoUserFiles::save(TzProfileModel *model) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    model->saveUserProfiles(userProfileFile());
    model->saveRecentUsedProfiles(recentUsedFile());
    model->saveprofileextdata(m_folder);
    return true;
}
