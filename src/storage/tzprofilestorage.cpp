/*
 * Fills a model from its catalogue and the user's files, and keeps what is known of the user file
 * for later merges. The catalogue comes first, because a user profile whose id it already holds
 * has to take another. The recent list follows, as it refers to profiles by ids that may have
 * changed. Exclusions are applied last, to the finished groups.
 */
#include "tzprofilestorage_p.h"

#include "tzprofile.h"
#include "tzprofiledb_p.h"
#include "tzprofileextdata.h"
#include "tzprofilegroup.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"
#include "tzxmlfile_p.h"

#include <QFileInfo>

#include <algorithm>

TzProfileStorage::TzProfileStorage(TzProfileModel *model)
    : m_model(model)
    , m_extData(new TzProfileExtData(model))
{
}

TzProfileStorage *TzProfileStorage::of(const TzProfileModel *model)
{
    // Null for a null model and also once the model has detached its storage.
    return model ? model->m_storage : nullptr;
}

TzProfileModel *TzProfileStorage::model() const
{
    return m_model;
}

TzProfileExtData *TzProfileStorage::extData() const
{
    return m_extData;
}

TzUserFileSync::State &TzProfileStorage::userFile()
{
    // Handed out by reference because loading and merging update this state in place.
    return m_userFile;
}

bool TzProfileStorage::loadCatalogue(const QString &dbPath, int setID, const QString &iconFolder,
                                     const QString &userProfileFile, const QString &recentUsedFile)
{
    TzProfileDB db;
    if (!db.loadProfiles(dbPath, setID, iconFolder, m_model))
        return false;

    // Neither read affects the result: once the catalogue has loaded, the call succeeds even
    // without a user file or a recent list.
    TzProfile profile;
    if (TzProfileUserGroup *userGroup = m_model->groupUserDefined())
        profile.readUserProfileFile(userGroup, userProfileFile, iconFolder);
    if (TzProfileRecentGroup *recentGroup = m_model->groupRecentUsed())
        profile.readRecentUsedFile(recentGroup, recentUsedFile);

    // The set's exclusions were read with the catalogue; each top-level
    // group drops its own from what it shows.
    TzProfileGroup *root = TzProfileModelInternals::rootGroup(m_model);
    for (int i = 0; i < root->groupCount(); ++i) {
        TzProfileGroup *topLevel = root->groupByIndex(i);
        // The list has to be built before the excluded profiles can be taken out of it.
        topLevel->buildDescendantItemList();
        topLevel->removeDescendantItems(db.excludedProfileIDs(setID, topLevel->groupID()));
    }
    return true;
}

bool TzProfileStorage::exportProfiles(const QString &filePath, const QList<TzProfileItem *> &items)
{
    // Written where the host said, never through a link onto another file,
    // and never over the profiles this model is kept in.
    if (filePath.isEmpty() || QFileInfo(filePath).isSymLink()
        || (!m_userFile.filePath.isEmpty() && TzXmlFile::isSameFile(filePath, m_userFile.filePath)))
        return false;
    // The state of the user file is left alone, so an export does not change what the next merge
    // compares with.
    return TzUserFileSync::writeProfiles(filePath, items);
}

int TzProfileStorage::hiddenUserProfileCount() const
{
    // With modelIDs of 40000, Carried and -1 the result is 1, since -1 marks an entry that has no
    // profile in the model and is not carried either.
    return int(std::count(m_userFile.modelIDs.cbegin(), m_userFile.modelIDs.cend(), TzUserFileSync::Carried));
}
