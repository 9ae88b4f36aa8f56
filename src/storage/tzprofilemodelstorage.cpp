/*
 * Loads the model from its database and the user's files, and saves or reloads what belongs to the
 * user. Loading has a fixed order: the database comes first, then the user-defined and recently
 * used groups are filled where they exist, and last the exclusions are applied to each top-level
 * group. Extra values, looked up by profile id, sit in one shared object with a file of its own in
 * a folder the caller names.
 */
#include "tzprofilemodel.h"

#include "tzprofile.h"
#include "tzprofiledb_p.h"
#include "tzprofileextdata.h"
#include "tzprofilegroup.h"
#include "tzuserfilesync_p.h"

namespace {

QString extDataFile(const QString &folder)
{
    return folder + QStringLiteral("/profileext.data");
}

} // namespace

bool TzProfileModel::loadProfileFromDB(const QString &dbPath, int setID, const QString &iconFolder,
                                       const QString &userProfileFile, const QString &recentUsedFile)
{
    setMoreIcon(iconFolder + QStringLiteral("/group_more.png"));
    setCUDAIcon(iconFolder + QStringLiteral("/flag_cuda.png"));
    setATIIcon(iconFolder + QStringLiteral("/flag_ati.png"));

    // Stays open to the end: the exclusions below read through it.
    TzProfileDB db;
    if (!db.loadProfiles(dbPath, setID, iconFolder, this))
        return false;

    // Only the database decides whether the load succeeds: the results of reading these two files
    // are not passed on.
    TzProfile profile;
    if (TzProfileUserGroup *userGroup = groupUserDefined())
        profile.readUserProfileFile(userGroup, userProfileFile, iconFolder);
    if (TzProfileRecentGroup *recentGroup = groupRecentUsed())
        profile.readRecentUsedFile(recentGroup, recentUsedFile);

    for (int i = 0; i < m_rootGroup->groupCount(); ++i) {
        TzProfileGroup *topLevel = m_rootGroup->groupByIndex(i);
        // The exclusions filter the list built here, so building must come first. With descendants
        // 5, 7 and 9 and 7 excluded, the list keeps 5 and 9; the item itself is not deleted.
        topLevel->buildDescendantItemList();
        topLevel->deleteExclusiveItem(dbPath, setID);
    }
    return true;
}

bool TzProfileModel::saveUserProfiles(const QString &filePath)
{
    // Without the group there is nothing of the user's to lose.
    TzProfileUserGroup *userGroup = groupUserDefined();
    return !userGroup || TzProfile().writeUserProfileFile(userGroup, filePath);
}

bool TzProfileModel::reloadUserProfiles(const QString &filePath)
{
    // Unlike a save, this fails without the group. It also fails, leaving the model as it was,
    // when the file is gone or unreadable.
    TzProfileUserGroup *userGroup = groupUserDefined();
    return userGroup && TzUserFileSync::reload(this, userGroup, filePath);
}

bool TzProfileModel::saveRecentUsedProfiles(const QString &filePath)
{
    TzProfileRecentGroup *recentGroup = groupRecentUsed();
    return !recentGroup || TzProfile().writeRecentUsedFile(recentGroup, filePath);
}

// The user file merge also works through this object, to move a renumbered profile's value to its
// new id.
TzProfileExtData *TzProfileModel::getProfileExtData() const
{
    return m_extData;
}

bool TzProfileModel::loadprofileextdata(const QString &folder)
{
    m_extData->loadFromFile(extDataFile(folder));
    return true;
}

bool TzProfileModel::saveprofileextdata(const QString &folder)
{
    return m_extData->saveToFile(extDataFile(folder));
}

bool TzProfileModel::addprofileextdata(int profileID, int value)
{
    m_extData->setValue(profileID, value);
    return true;
}

bool TzProfileModel::removeprofileextdata(int profileID)
{
    m_extData->removeValue(profileID);
    return true;
}

int TzProfileModel::getprofileextdata(int profileID)
{
    return m_extData->valueFor(profileID);
}
