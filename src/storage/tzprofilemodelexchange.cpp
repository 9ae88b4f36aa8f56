/*
 * Carries user-defined profiles between a model and other files. Exporting gathers items of the
 * user-defined group and hands them to the storage to write. Importing reads the file into a
 * temporary model, sets aside an id for each profile found, and only then adds copies to this
 * model under those ids.
 */
#include "tzprofilemodel.h"

#include "tzprofile.h"
#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilestorage_p.h"

#include <UxResourceMgr>

#include <QSet>

bool TzProfileModel::exportUserProfiles(const QString &filePath, const QModelIndexList &profiles)
{
    const TzProfileUserGroup *userGroup = groupUserDefined();
    if (!userGroup)
        return false;
    QList<TzProfileItem *> items;
    if (profiles.isEmpty()) {
        for (int i = 0; i < userGroup->itemCount(); ++i)
            items.append(userGroup->item(i));
    }
    // One index that is not a user profile fails the whole call before anything is written.
    // Indexes that lead to the same item export it once, at its first place in the list.
    for (const QModelIndex &index : profiles) {
        TzProfileItem *item = userProfileAt(index);
        if (!item)
            return false;
        if (!items.contains(item))
            items.append(item);
    }
    // The same checked, atomic write as the user file's, without its merge.
    return m_storage->exportProfiles(filePath, items);
}

QModelIndexList TzProfileModel::importUserProfiles(const QString &filePath)
{
    TzProfileUserGroup *userGroup = groupUserDefined();
    if (!userGroup)
        return {};

    // The file is read as the user file is, into a model of its own, so that
    // nothing of this one changes unless all of it can be added.
    TzProfileModel imported;
    auto *importedGroup = new TzProfileUserGroup(0, QStringLiteral("User Defined"), &imported);
    importedGroup->setModel(&imported);
    imported.appendCachedGroup(importedGroup);
    TzProfile reader;
    if (!reader.readUserProfileFile(importedGroup, filePath, UxResourceMgr::instance()->profileIconsPath()))
        return {};

    // None of these ids is in the group yet, so reserved is what keeps nextProfileID() from giving
    // one out twice.
    QList<int> ids;
    QSet<int> reserved;
    for (int i = 0; i < importedGroup->itemCount(); ++i) {
        const int id = userGroup->nextProfileID(reserved);
        if (id < 0)
            return {};
        ids.append(id);
        reserved.insert(id);
    }

    QModelIndexList added;
    // The set grows with each copy, so that a name repeated within the file is noticed too.
    QSet<QString> names = shownProfileNames();
    for (int i = 0; i < importedGroup->itemCount(); ++i) {
        const TzProfileItem *source = importedGroup->item(i);
        auto *item = new TzProfileItem(source, this);
        item->setNativeName(freeProfileName(source->nativeName(), names));
        names.insert(item->nativeName());
        item->setProfileID(ids.at(i));
        item->setModel(this);
        const QModelIndex index = addUserProfile(item);
        if (index.isValid())
            added.append(index);
    }
    return added;
}
