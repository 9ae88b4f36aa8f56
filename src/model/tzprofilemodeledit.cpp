/*
 * Renames the user's own profiles and copies any profile into the user group. Both edits turn
 * their index into a profile through profileAtRow() and compare names as shown, so the translated
 * name of a catalogue profile also counts as taken. A refused edit returns false or an invalid
 * index.
 */
#include "tzprofilemodel.h"

#include "tzprofilegroup.h"
#include "tzprofileitem.h"

bool TzProfileModel::renameUserProfile(const QModelIndex &index, const QString &name)
{
    TzProfileItem *item = userProfileAt(index);
    // The profile itself is left out of the comparison, so giving it the name it already has
    // succeeds, without a signal.
    if (!item || name.isEmpty() || isProfileNameTaken(name, item))
        return false;
    if (item->nativeName() == name)
        return true;
    item->setNativeName(name);
    announceProfileChanged(item);
    return true;
}

QModelIndex TzProfileModel::duplicateUserProfile(const QModelIndex &index)
{
    const TzProfileItem *source = profileAtRow(index);
    TzProfileUserGroup *userGroup = groupUserDefined();
    if (!source || !userGroup)
        return {};
    auto *item = new TzProfileItem(source, this);
    // The copy is not in the cache yet, so its own name is not among those taken. Copying "Plain"
    // twice gives "Plain (copy)" and then "Plain (copy) (2)".
    item->setNativeName(freeProfileName(tr("%1 (copy)").arg(source->name()), shownProfileNames()));
    item->setProfileID(userGroup->nextProfileID());
    item->setModel(this);
    const QModelIndex added = addUserProfile(item);
    // The cache decides whether the model took the copy in; one it does not list has to be deleted
    // here.
    if (cachedItemIndex(item) < 0) {
        delete item;
        return {};
    }
    // The extra data is stored by id, so it follows once the copy is listed under its new one.
    addprofileextdata(item->profileID(), getprofileextdata(source->profileID()));
    return added;
}

TzProfileItem *TzProfileModel::profileAtRow(const QModelIndex &index) const
{
    // An invalid index decodes to profile 0, and one of another model to
    // whatever profile shares its id.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return profileByModelIndex(index);
}

TzProfileItem *TzProfileModel::userProfileAt(const QModelIndex &index) const
{
    TzProfileItem *item = profileAtRow(index);
    return item && isUserProfile(item) ? item : nullptr;
}

bool TzProfileModel::isProfileNameTaken(const QString &name, const TzProfileItem *except) const
{
    // The names the user sees, as Save As compares them.
    for (const TzProfileItem *item : m_cachedItems) {
        if (item != except && item->name() == name)
            return true;
    }
    return false;
}

QSet<QString> TzProfileModel::shownProfileNames() const
{
    QSet<QString> names;
    names.reserve(int(m_cachedItems.size()));
    for (const TzProfileItem *item : m_cachedItems)
        names.insert(item->name());
    return names;
}

QString TzProfileModel::freeProfileName(const QString &name, const QSet<QString> &taken)
{
    QString candidate = name;
    // The suffix goes on the original name each time: with "A" and "A (2)" taken the result is "A
    // (3)".
    for (int suffix = 2; taken.contains(candidate); ++suffix)
        candidate = name + QStringLiteral(" (%1)").arg(suffix);
    return candidate;
}

void TzProfileModel::announceProfileChanged(TzProfileItem *item)
{
    // Every top-level group showing the profile: the user group, all
    // profiles, the recent list.
    for (int row = 0; row < m_rootGroup->groupCount(); ++row) {
        const int position = m_rootGroup->groupByIndex(row)->itemIndex(item);
        if (position < 0)
            continue;
        // The profile has a separate index under each group, so each one needs its own
        // dataChanged.
        const QModelIndex changed = index(position, 0, index(row, 0));
        if (changed.isValid())
            Q_EMIT dataChanged(changed, changed);
    }
}
