/*
 * Presents the profile catalogue to Qt views as two levels: the root group's children as top-level
 * rows, and under each the profiles that group lists. An index stores ids rather than pointers, so
 * parent(), rowCount() and data() decode the ids and find the node again through lookup tables
 * over two lists, m_cachedGroups and m_cachedItems. Group membership and these lists are separate,
 * which is why adding or removing a user profile updates both, each inside its own row signals.
 * Picks in the recent group are announced by a model reset instead.
 */
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"

#include "tzpositionindex_p.h"
#include "tzprofilebadges_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilepixmap_p.h"
#include "tztranslationwatch_p.h"

using namespace TzProfileIDs;

namespace {

const auto groupIDKey = [](const TzProfileGroup *group) { return group->groupID(); };
// Groups are found by native name, the name they were constructed with, and not by the display
// name that data() returns.
const auto groupNameKey = [](const TzProfileGroup *group) { return group->nativeName(); };
const auto profileIDKey = [](const TzProfileItem *item) { return item->profileID(); };
const auto profileKey = [](const TzProfileItem *item) { return item; };

} // namespace

// Lookup state that const methods may update, since the model reaches it through a pointer. Ids
// and names can change while a node sits in a list, so those three tables are also handed
// tzCachedKeyStamp; the table keyed by the item's address needs no stamp, as an address does not
// change.
struct TzProfileModel::Lookups
{
    TzPositionIndex<int> groupIDs;
    TzPositionIndex<QString> groupNames;
    TzPositionIndex<int> profileIDs;
    TzPositionIndex<const TzProfileItem *> profiles;

    // Every display name asks for the user group; the three special groups
    // are found again only when the group names changed.
    quint64 specialGeneration = 0;
    TzProfileAllGroup *allGroup = nullptr; // not owned
    TzProfileRecentGroup *recentGroup = nullptr; // not owned
    TzProfileUserGroup *userGroup = nullptr; // not owned

    // Passes over one group's rows ask for that group on every row.
    quint64 lastGroupGeneration = 0;
    int lastGroupID = 0;
    TzProfileGroup *lastGroup = nullptr; // not owned

    TzProfileGroup *groupByID(const QList<TzProfileGroup *> &groups, int groupID)
    {
        // Both the id and the generation must match: the id alone could return a pointer from
        // before the list or a group's id changed.
        if (groupID == lastGroupID && groupIDs.generation(groups, groupIDKey, tzCachedKeyStamp) == lastGroupGeneration)
            return lastGroup;
        return findGroup(groups, groupID);
    }

    // Out of line, so that asking for the last group again stays a few
    // compares.
    Q_NEVER_INLINE TzProfileGroup *findGroup(const QList<TzProfileGroup *> &groups, int groupID)
    {
        const int position = groupIDs.position(groups, groupID, groupIDKey, tzCachedKeyStamp);
        lastGroupGeneration = groupIDs.generation(groups, groupIDKey, tzCachedKeyStamp);
        lastGroupID = groupID;
        // A miss is remembered as well, so asking again for an id without a group is answered from
        // the memo until the generation moves on.
        lastGroup = position < 0 ? nullptr : groups.at(position);
        return lastGroup;
    }
};

TzProfileModel::TzProfileModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_lookups(new Lookups)
{
    // The root is never a row itself; an invalid index stands for it, and its child groups are the
    // top-level rows. As a QObject child of the model it is deleted with the model.
    m_rootGroup = new TzProfileGroup(0, QStringLiteral("Virtual Root"), this);
    m_rootGroup->setModel(this);
    attachStorage();
    m_translationWatch = new TzTranslationWatch(this);
}

TzProfileModel::~TzProfileModel()
{
    detachStorage();
    m_defaultIndex = QModelIndex();
    // Clearing the lists drops pointers and deletes no node. The root group is still alive here,
    // because QObject deletes children after this destructor body has run.
    m_cachedGroups.clear();
    m_cachedItems.clear();
}

// Packs the group id into the upper 16 bits and the profile id into the lower 16. Profile 10005 in
// group 3 gets 3 * 65536 + 10005 = 206613, while the row of group 3 itself gets 3 * 65536 + 65535
// = 262143. Since the group is part of the id, the same profile has a distinct index in each group
// that lists it.
QModelIndex TzProfileModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0)
        return {};

    if (!parent.isValid()) {
        const TzProfileGroup *topLevel = m_rootGroup->groupByIndex(row);
        if (!topLevel || !isAddressableGroupID(topLevel->groupID()))
            return {};
        return createIndex(row, column, groupInternalID(topLevel->groupID()));
    }

    const quint32 parentID = internalIDOf(parent);
    // Profiles are leaves, so nothing can be indexed below one.
    if (!isGroupID(parentID))
        return {};
    TzProfileGroup *shownGroup = groupByID(groupIDOf(parentID));
    if (!shownGroup)
        return {};

    // Most rows belong to plain or all-profiles groups; the meta-object
    // comparison spares those the cast.
    const QMetaObject *kind = shownGroup->metaObject();
    const bool mayBeRecent = kind != &TzProfileGroup::staticMetaObject && kind != &TzProfileAllGroup::staticMetaObject;
    const TzProfileRecentGroup *recent = mayBeRecent ? qobject_cast<const TzProfileRecentGroup *>(shownGroup) : nullptr;
    int profileID = -1;
    if (recent) {
        // A recent entry whose profile is gone is still a row; it keeps its
        // index and shows nothing.
        if (row >= recent->itemCount())
            return {};
        // The recorded group is read but not used for the index. The index carries the id of the
        // recent group, so that parent() leads back to the group in which the row is shown.
        int recordedGroupID = -1;
        recent->recentEntry(row, recordedGroupID, profileID);
    } else {
        // The all-profiles group of this model lists its cache as it stands.
        const bool listsCache = kind == &TzProfileAllGroup::staticMetaObject
            && static_cast<const TzProfileModelItem *>(shownGroup)->m_model == this;
        // The exact class is compared above, so a subclass of the all-profiles group still gets
        // its own item() called.
        const TzProfileItem *profile = listsCache ? cachedItemByIndex(row) : shownGroup->item(row);
        if (!profile)
            return {};
        profileID = profile->profileID();
    }
    // An id of 65535 would read as the mark of a group, and a larger or negative one would spill
    // into the group's bits. Such a profile gets no index.
    if (!isAddressableProfileID(profileID))
        return {};
    return createIndex(row, column, profileInternalID(groupIDOf(parentID), profileID));
}

// Works from the ids alone, so the profile need not exist any more: 206613 yields group 3, whose
// own index carries 262143. The row is the group's position among the root's children, and a group
// that is not one of them has no index here.
QModelIndex TzProfileModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const quint32 id = internalIDOf(index);
    if (isGroupID(id))
        return {};
    const int row = m_rootGroup->groupIndex(groupByID(groupIDOf(id)));
    if (row < 0)
        return {};
    return createIndex(row, 0, groupInternalID(groupIDOf(id)));
}

int TzProfileModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_rootGroup->groupCount();
    const quint32 id = internalIDOf(parent);
    // Views ask this for profile rows too; 0 tells them there is nothing to expand.
    if (!isGroupID(id))
        return 0;
    const TzProfileGroup *shownGroup = groupByID(groupIDOf(id));
    return shownGroup ? shownGroup->itemCount() : 0;
}

int TzProfileModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TzProfileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Views ask for many roles per row, so unsupported ones are turned away before the node is
    // looked up.
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ToolTipRole
        && role != Qt::AccessibleTextRole && role != Qt::AccessibleDescriptionRole)
        return {};
    const TzProfileModelItem *node = modelItemByModelIndexID(int(internalIDOf(index)));
    // Reached for a row whose profile is gone, such as a recent entry left after a deletion. The
    // row stays and shows nothing.
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->name();
    case Qt::DecorationRole:
        return node->icon();
    case Qt::AccessibleTextRole:
        // Screen readers hear the badges the row shows beside the name.
        return tzAccessibleRowText(node);
    // Tooltip and accessible description end up here; the check above has already returned for the
    // roles not handled.
    default:
        return node->description();
    }
}

QVariant TzProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Profile");
    return {};
}

bool TzProfileModel::insertRows(int position, int count, const QModelIndex &parent)
{
    // A position equal to the row count is allowed and means appending: with 5 rows, 5 passes and
    // 6 fails.
    if (position < 0 || count < 1 || position > rowCount(parent))
        return false;
    beginInsertRows(parent, position, position + count - 1);
    endInsertRows();
    return true;
}

bool TzProfileModel::insertColumns(int position, int count, const QModelIndex &parent)
{
    if (position < 0 || count < 1 || position > columnCount(parent))
        return false;
    beginInsertColumns(parent, position, position + count - 1);
    endInsertColumns();
    return true;
}

bool TzProfileModel::removeRows(int position, int count, const QModelIndex &parent)
{
    // The whole range must exist: with 5 rows, position 3 takes a count of 2 but not of 3.
    if (position < 0 || count < 1 || position + count > rowCount(parent))
        return false;
    beginRemoveRows(parent, position, position + count - 1);
    endRemoveRows();
    return true;
}

bool TzProfileModel::removeColumns(int position, int count, const QModelIndex &parent)
{
    if (position < 0 || count < 1 || position + count > columnCount(parent))
        return false;
    beginRemoveColumns(parent, position, position + count - 1);
    endRemoveColumns();
    return true;
}

const TzProfileGroup *TzProfileModel::rootGroup() const
{
    return m_rootGroup;
}

TzProfileGroup *TzProfileModel::groupByID(int groupID) const
{
    // Searches the flat list of cached groups and not the root's children, so a group found here
    // need not have a row.
    return m_lookups->groupByID(m_cachedGroups, groupID);
}

TzProfileGroup *TzProfileModel::groupByNativeName(const QString &nativeName) const
{
    const int position = m_lookups->groupNames.position(m_cachedGroups, nativeName, groupNameKey, tzCachedKeyStamp);
    return position < 0 ? nullptr : m_cachedGroups.at(position);
}

TzProfileGroup *TzProfileModel::groupByModelIndex(const QModelIndex &index) const
{
    const quint32 id = internalIDOf(index);
    // An invalid index has internal id 0, which lacks the group mark, and so gives null.
    return isGroupID(id) ? groupByID(groupIDOf(id)) : nullptr;
}

TzProfileItem *TzProfileModel::profileByID(int profileID) const
{
    const int position = m_lookups->profileIDs.position(m_cachedItems, profileID, profileIDKey, tzCachedKeyStamp);
    return position < 0 ? nullptr : m_cachedItems.at(position);
}

TzProfileItem *TzProfileModel::profileByModelIndex(const QModelIndex &index) const
{
    const quint32 id = internalIDOf(index);
    return isGroupID(id) ? nullptr : profileByID(profileIDOf(id));
}

TzProfileModelItem *TzProfileModel::modelItemByModelIndexID(int internalID) const
{
    // The int is just a carrier for 32 bits. Group ids from 32768 up make it negative, and the
    // cast back restores the packed value before it is split.
    const quint32 id = quint32(internalID);
    if (isGroupID(id))
        return groupByID(groupIDOf(id));
    return profileByID(profileIDOf(id));
}

QModelIndex TzProfileModel::groupModelIndex(const TzProfileGroup *group) const
{
    // Groups that are not direct children of the root have no row of their own and give an invalid
    // index.
    const int row = m_rootGroup->groupIndex(group);
    if (row < 0)
        return {};
    return index(row, 0, QModelIndex());
}

QModelIndex TzProfileModel::indexByGroupIDAndProfileID(int groupID, int profileID) const
{
    TzProfileGroup *shownGroup = groupByID(groupID);
    TzProfileItem *profile = profileByID(profileID);
    if (!shownGroup || !profile)
        return {};
    // A profile the group does not list has row -1, which index() answers with an invalid index.
    return index(shownGroup->itemIndex(profile), 0, groupModelIndex(shownGroup));
}

TzProfileAllGroup *TzProfileModel::groupAll() const
{
    return specialGroups().allGroup;
}

TzProfileRecentGroup *TzProfileModel::groupRecentUsed() const
{
    return specialGroups().recentGroup;
}

TzProfileUserGroup *TzProfileModel::groupUserDefined() const
{
    return specialGroups().userGroup;
}

// Refreshes the three remembered groups when the generation of the name table has moved, so
// repeated calls cost one comparison. The names are matched literally against the native names,
// and the cast gives null when a group of that name is of another class. Callers therefore have to
// handle a missing special group.
const TzProfileModel::Lookups &TzProfileModel::specialGroups() const
{
    Lookups &lookups = *m_lookups;
    const quint64 generation = lookups.groupNames.generation(m_cachedGroups, groupNameKey, tzCachedKeyStamp);
    if (generation != lookups.specialGeneration) {
        lookups.specialGeneration = generation;
        lookups.allGroup = qobject_cast<TzProfileAllGroup *>(groupByNativeName(QStringLiteral("All Profiles")));
        lookups.recentGroup = qobject_cast<TzProfileRecentGroup *>(groupByNativeName(QStringLiteral("Recent Used")));
        lookups.userGroup = qobject_cast<TzProfileUserGroup *>(groupByNativeName(QStringLiteral("User Defined")));
    }
    return lookups;
}

TzProfileGroup *TzProfileModel::group(int index) const
{
    return m_rootGroup->groupByIndex(index);
}

int TzProfileModel::groupIndex(TzProfileGroup *group) const
{
    return m_rootGroup->groupIndex(group);
}

bool TzProfileModel::appendCachedGroup(TzProfileGroup *group)
{
    // A null entry would answer no lookup and break every one after it.
    if (!group)
        return false;
    // Counts the entries of the model's lists that hold this node. For profiles, takeCachedItem()
    // takes the count back, so the two must stay paired.
    ++static_cast<TzProfileModelItem *>(group)->m_cacheCount;
    m_cachedGroups.append(group);
    // Read once, so that both tables are brought up to date against the same stamp.
    const quint64 stamp = tzCachedKeyStamp;
    m_lookups->groupIDs.appended(m_cachedGroups, groupIDKey, stamp);
    m_lookups->groupNames.appended(m_cachedGroups, groupNameKey, stamp);
    return true;
}

bool TzProfileModel::appendCachedItem(TzProfileItem *item)
{
    if (!item)
        return false;
    ++static_cast<TzProfileModelItem *>(item)->m_cacheCount;
    // The list grows first, because the tables are handed the list with the new entry already at
    // its end. No row signals are sent here; a caller with attached views has to send them, as
    // addUserProfile() does.
    m_cachedItems.append(item);
    m_lookups->profileIDs.appended(m_cachedItems, profileIDKey, tzCachedKeyStamp);
    m_lookups->profiles.appended(m_cachedItems, profileKey);
    return true;
}

// Deletes the profile as well as unlisting it. Groups hold bare pointers to their profiles, so it
// must be out of every group before this call.
bool TzProfileModel::removeCachedItem(TzProfileItem *item)
{
    TzProfileItem *removed = takeCachedItem(item);
    if (!removed)
        return false;
    delete removed;
    return true;
}

int TzProfileModel::cachedItemCount() const
{
    return int(m_cachedItems.size());
}

TzProfileItem *TzProfileModel::cachedItemByIndex(int index) const
{
    if (index < 0 || index >= m_cachedItems.size())
        return nullptr;
    return m_cachedItems.at(index);
}

int TzProfileModel::cachedItemIndex(TzProfileItem *item) const
{
    return m_lookups->profiles.position(m_cachedItems, item, profileKey);
}

// Unlists the profile without deleting it; from then on the caller is responsible for it. Returns
// null when the profile is not cached, which also covers a second call for the same one.
TzProfileItem *TzProfileModel::takeCachedItem(TzProfileItem *item)
{
    const int position = cachedItemIndex(item);
    if (position < 0)
        return nullptr;
    m_cachedItems.removeAt(position);
    --static_cast<TzProfileModelItem *>(item)->m_cacheCount;
    return item;
}

// Puts the profile into the cache and then into the user group, and returns its index in the user
// group. The id is settled before either step, because both the lookup tables and the new index
// are built from it.
QModelIndex TzProfileModel::addUserProfile(TzProfileItem *item)
{
    TzProfileUserGroup *userGroup = groupUserDefined();
    if (!userGroup || !item)
        return {};
    // A profile that brings a usable id keeps it. A newly constructed one has -1 and is given the
    // next free id; if none is left, the method returns before any list has changed.
    if (!holdsFreeProfileID(item)) {
        const int id = userGroup->nextProfileID();
        if (id < 0)
            return {};
        item->setProfileID(id);
    }

    // The new profile is also the last row of the all-profiles group.
    const QModelIndex allIndex = groupModelIndex(groupAll());
    // Taken before the append, since beginInsertRows() has to name the coming row while the old
    // count still holds: with 12 profiles cached, the new row is 12.
    const int allRow = cachedItemCount();
    // The profile is cached whether or not an all-profiles row exists; without one there is just
    // nothing to announce.
    if (allIndex.isValid())
        beginInsertRows(allIndex, allRow, allRow);
    appendCachedItem(item);
    if (allIndex.isValid())
        endInsertRows();

    const QModelIndex userIndex = groupModelIndex(userGroup);
    if (!userIndex.isValid())
        return {};
    const int userRow = userGroup->itemCount();
    beginInsertRows(userIndex, userRow, userRow);
    userGroup->appendItem(item, 0);
    endInsertRows();
    return index(userGroup->itemIndex(item), 0, userIndex);
}

bool TzProfileModel::holdsFreeProfileID(const TzProfileItem *item) const
{
    const int id = item->profileID();
    const TzProfileItem *holder = profileByID(id);
    // A holder that is the item itself is no conflict, so a profile already in the cache may keep
    // its id.
    return isAddressableProfileID(id) && (!holder || holder == item);
}

// Works from the outside in: tell the receivers, drop the recent entry, leave the user group,
// leave the cache, then delete. The profile has to stay alive until the last list has let go of
// it, since views may read it between the steps.
bool TzProfileModel::removeUserProfile(TzProfileItem *item)
{
    TzProfileUserGroup *userGroup = groupUserDefined();
    // These guards come before any change, so a result of false means that nothing was removed.
    if (!userGroup || !item || userGroup->itemIndex(item) == -1)
        return false;
    const QModelIndex userIndex = groupModelIndex(userGroup);
    if (!userIndex.isValid())
        return false;

    const QModelIndex profileIndex = index(userGroup->itemIndex(item), 0, userIndex);
    // Sent while the profile is still listed, so receivers can resolve the index to it.
    Q_EMIT userprofileDelete(profileIndex);
    // This resets the model, so it has to happen outside the beginRemoveRows() and endRemoveRows()
    // pairs below.
    removeRecentUsedProfile(profileIndex);

    // Receivers of the signal may have changed the group; take the row anew.
    const int userRow = userGroup->itemIndex(item);
    if (userRow != -1) {
        beginRemoveRows(userIndex, userRow, userRow);
        userGroup->removeItem(item);
        endRemoveRows();
    }

    const QModelIndex allIndex = groupModelIndex(groupAll());
    const int allRow = cachedItemIndex(item);
    // A receiver may already have taken the profile out of the cache. It is then not deleted here,
    // and the removal still counts as done.
    if (allRow == -1)
        return true;
    if (allIndex.isValid())
        beginRemoveRows(allIndex, allRow, allRow);
    takeCachedItem(item);
    if (allIndex.isValid())
        endRemoveRows();
    // Saved because the loop below compares ids after the object is gone.
    const int profileID = item->profileID();
    delete item;

    // Recent entries recorded under other groups now show nothing.
    const TzProfileRecentGroup *recent = groupRecentUsed();
    const QModelIndex recentIndex = groupModelIndex(recent);
    if (recent && recentIndex.isValid()) {
        for (int row = 0; row < recent->itemCount(); ++row) {
            int recordedGroupID = -1;
            int recordedProfileID = -1;
            recent->recentEntry(row, recordedGroupID, recordedProfileID);
            // The call above dropped the entry recorded under the user group. If that is group 8
            // and the profile was also picked in group 3, the entry (3, 10005) remains. Its row
            // can still be indexed, as index() works from the recorded ids, and the signal makes
            // views fetch its now empty data.
            if (recordedProfileID == profileID) {
                const QModelIndex changed = index(row, 0, recentIndex);
                Q_EMIT dataChanged(changed, changed);
            }
        }
    }
    return true;
}

bool TzProfileModel::isUserProfile(TzProfileItem *item) const
{
    const TzProfileUserGroup *userGroup = groupUserDefined();
    return userGroup && userGroup->itemIndex(item) != -1;
}

void TzProfileModel::addRecentUsedProfile(const QModelIndex &index)
{
    const quint32 id = internalIDOf(index);
    // A pick can add a row and shift others, so the whole model is reset rather than each move
    // announced. The ids were read from the index beforehand, and they name the group in which the
    // profile was picked.
    beginResetModel();
    // Only a profile row records a pick; a group row or an invalid index
    // would record a profile that cannot exist.
    if (TzProfileRecentGroup *recent = groupRecentUsed()) {
        if (index.isValid() && !isGroupID(id))
            recent->addRecentProfile(groupIDOf(id), profileIDOf(id));
    }
    endResetModel();
}

bool TzProfileModel::removeRecentUsedProfile(const QModelIndex &index)
{
    const quint32 id = internalIDOf(index);
    beginResetModel();
    if (TzProfileRecentGroup *recent = groupRecentUsed()) {
        // Both ids must match the entry, so the same profile picked in another group keeps its
        // row. The method returns true even when there was nothing to remove.
        if (index.isValid() && !isGroupID(id))
            recent->removeRecentProfile(groupIDOf(id), profileIDOf(id));
    }
    endResetModel();
    return true;
}

QPixmap TzProfileModel::moreIcon() const
{
    return m_moreIcon;
}

QPixmap TzProfileModel::cudaIcon() const
{
    return m_cudaIcon;
}

QPixmap TzProfileModel::atiIcon() const
{
    return m_atiIcon;
}

// Sends no change signal, and neither do the other icon setters. Rows fetch the pixmap while
// painting, so a new one appears with the next repaint.
void TzProfileModel::setMoreIcon(const QString &filePath)
{
    m_moreIcon = tzLoadZoomedPixmap(filePath, 1.0);
}

void TzProfileModel::setCUDAIcon(const QString &filePath)
{
    m_cudaIcon = tzLoadZoomedPixmap(filePath, 1.0);
}

void TzProfileModel::setATIIcon(const QString &filePath)
{
    m_atiIcon = tzLoadZoomedPixmap(filePath, 1.0);
}

bool TzProfileModel::cudaShow() const
{
    return m_cudaShow;
}

bool TzProfileModel::atiShow() const
{
    return m_atiShow;
}

void TzProfileModel::setCUDAShow(bool show)
{
    m_cudaShow = show;
}

void TzProfileModel::setATIShow(bool show)
{
    m_atiShow = show;
}

QColor TzProfileModel::flagColor() const
{
    return m_flagColor;
}

void TzProfileModel::setFlagColor(const QColor &color)
{
    m_flagColor = color;
}

QModelIndex TzProfileModel::defaultIndex() const
{
    return m_defaultIndex;
}

void TzProfileModel::setDefaultIndex(const QModelIndex &index)
{
    // Stored as given, with no check that it belongs to this model; an invalid index clears the
    // default.
    m_defaultIndex = index;
}
