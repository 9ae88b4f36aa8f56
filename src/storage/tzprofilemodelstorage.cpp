/*
 * Connects the model's load and save calls to the files behind them. The catalogue and the
 * extension data go through the storage object, which has to exist from attachStorage() until
 * detachStorage(). Saving goes through TzProfile, while reloading merges the user file straight
 * into the group.
 */
#include "tzprofilemodel.h"

#include "tzprofile.h"
#include "tzprofileextdata.h"
#include "tzprofilegroup.h"
#include "tzprofilestorage_p.h"
#include "tzuserfilesync_p.h"

namespace {

QString extDataFile(const QString &folder)
{
    return folder + QStringLiteral("/profileext.data");
}

} // namespace

void TzProfileModel::attachStorage()
{
    m_storage = new TzProfileStorage(this);
}

void TzProfileModel::detachStorage()
{
    // The extension data is not deleted with the storage, as it is a child of the model. Clearing
    // the pointer is what makes getProfileExtData() return null from here on.
    delete m_storage;
    m_storage = nullptr;
}

bool TzProfileModel::loadProfileFromDB(const QString &dbPath, int setID, const QString &iconFolder,
                                       const QString &userProfileFile, const QString &recentUsedFile)
{
    // The icon paths are set before the load, so they change even when the catalogue then fails to
    // open.
    setMoreIcon(iconFolder + QStringLiteral("/group_more.png"));
    setCUDAIcon(iconFolder + QStringLiteral("/flag_cuda.png"));
    setATIIcon(iconFolder + QStringLiteral("/flag_ati.png"));
    return m_storage->loadCatalogue(dbPath, setID, iconFolder, userProfileFile, recentUsedFile);
}

bool TzProfileModel::saveUserProfiles(const QString &filePath)
{
    // Without the group there is nothing of the user's to lose.
    TzProfileUserGroup *userGroup = groupUserDefined();
    return !userGroup || TzProfile().writeUserProfileFile(userGroup, filePath);
}

bool TzProfileModel::reloadUserProfiles(const QString &filePath)
{
    TzProfileUserGroup *userGroup = groupUserDefined();
    // Merges without writing the file. A missing or unreadable file returns false and removes no
    // profile, and a profile edited both here and in the file keeps the edit made here.
    return userGroup && TzUserFileSync::reload(m_storage, userGroup, filePath);
}

int TzProfileModel::hiddenUserProfileCount() const
{
    return m_storage->hiddenUserProfileCount();
}

bool TzProfileModel::saveRecentUsedProfiles(const QString &filePath)
{
    TzProfileRecentGroup *recentGroup = groupRecentUsed();
    return !recentGroup || TzProfile().writeRecentUsedFile(recentGroup, filePath);
}

TzProfileExtData *TzProfileModel::getProfileExtData() const
{
    // Null while the model is being destroyed.
    return m_storage ? m_storage->extData() : nullptr;
}

bool TzProfileModel::loadprofileextdata(const QString &folder)
{
    m_storage->extData()->loadFromFile(extDataFile(folder));
    return true;
}

bool TzProfileModel::saveprofileextdata(const QString &folder)
{
    return m_storage->extData()->saveToFile(extDataFile(folder));
}

bool TzProfileModel::addprofileextdata(int profileID, int value)
{
    // The value belongs to the id, not to the item: a merge that moves a profile to another id
    // moves its value along.
    m_storage->extData()->setValue(profileID, value);
    return true;
}

bool TzProfileModel::removeprofileextdata(int profileID)
{
    m_storage->extData()->removeValue(profileID);
    return true;
}

int TzProfileModel::getprofileextdata(int profileID)
{
    return m_storage->extData()->valueFor(profileID);
}
