/*
 * Supplies the rows of three groups: one mirrors the model's profile cache, one lists recently
 * used profiles newest first, and one serves its own direct items and picks ids for new
 * user-defined profiles. The first two resolve profiles through the model on each call, so without
 * a model they find none. The recent list stores id pairs rather than pointers. Picking ids reads
 * the model too, and moves a counter that is shared between calls.
 */
#include "tzprofilegroup.h"

#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"

#include <limits>

namespace {
const int MaxRecentEntries = 5;
using TzProfileIDs::FirstUserProfileID;
}

TzProfileAllGroup::TzProfileAllGroup(int groupID, const QString &nativeName, QObject *parent)
    : TzProfileGroup(groupID, nativeName, parent)
{
}

TzProfileAllGroup::~TzProfileAllGroup() = default;

bool TzProfileAllGroup::buildDescendantItemList()
{
    // Nothing to build: the rows are read from the model's cache on each call.
    return true;
}

int TzProfileAllGroup::itemCount() const
{
    return model() ? model()->cachedItemCount() : 0;
}

int TzProfileAllGroup::itemIndex(TzProfileItem *item) const
{
    return model() ? model()->cachedItemIndex(item) : -1;
}

TzProfileItem *TzProfileAllGroup::item(int index) const
{
    return model() ? model()->cachedItemByIndex(index) : nullptr;
}

TzProfileRecentGroup::TzProfileRecentGroup(int groupID, const QString &nativeName, QObject *parent)
    : TzProfileGroup(groupID, nativeName, parent)
{
}

TzProfileRecentGroup::~TzProfileRecentGroup() = default;

int TzProfileRecentGroup::itemCount() const
{
    // Counts entries, not profiles: one whose id no longer resolves still has a row, and item()
    // gives null for it.
    return int(recentEntries.size());
}

int TzProfileRecentGroup::itemIndex(TzProfileItem *item) const
{
    // Without the null check, a null item would match an entry whose profile no longer resolves.
    if (!item || !model())
        return -1;
    for (qsizetype i = 0; i < recentEntries.size(); ++i) {
        if (model()->profileByID(recentEntries.at(i).second) == item)
            return int(i);
    }
    return -1;
}

TzProfileItem *TzProfileRecentGroup::item(int index) const
{
    if (index < 0 || index >= recentEntries.size() || !model())
        return nullptr;
    return model()->profileByID(recentEntries.at(index).second);
}

void TzProfileRecentGroup::addRecentProfile(int groupID, int profileID)
{
    // Matches on the profile id alone, so a profile used from another group moves to the front
    // under that group. Going first, this also keeps a repeat from pushing out another entry: with
    // 1 2 3 4 5 listed, adding 3 gives 3 1 2 4 5, while adding 6 gives 6 1 2 3 4.
    for (qsizetype i = 0; i < recentEntries.size(); ++i) {
        if (recentEntries.at(i).second == profileID) {
            recentEntries.removeAt(i);
            break;
        }
    }
    if (recentEntries.size() >= MaxRecentEntries)
        recentEntries.removeLast();
    recentEntries.prepend(qMakePair(groupID, profileID));
}

int TzProfileRecentGroup::removeRecentProfile(int groupID, int profileID)
{
    // Both ids must match here; the result is 0 when the profile is listed under a different
    // group.
    return int(recentEntries.removeAll(qMakePair(groupID, profileID)));
}

int TzProfileRecentGroup::groupIDOfProfile(int profileID) const
{
    for (const QPair<int, int> &entry : recentEntries) {
        if (entry.second == profileID)
            return entry.first;
    }
    return -1;
}

void TzProfileRecentGroup::recentEntry(int index, int &groupID, int &profileID) const
{
    // Leaves both outputs untouched for a bad index, so the caller has to initialise them.
    if (index < 0 || index >= recentEntries.size())
        return;
    groupID = recentEntries.at(index).first;
    profileID = recentEntries.at(index).second;
}

TzProfileUserGroup::TzProfileUserGroup(int groupID, const QString &nativeName, QObject *parent)
    : TzProfileGroup(groupID, nativeName, parent)
{
}

TzProfileUserGroup::~TzProfileUserGroup() = default;

bool TzProfileUserGroup::buildDescendantItemList()
{
    return true;
}

int TzProfileUserGroup::itemCount() const
{
    return directItemCount();
}

int TzProfileUserGroup::itemIndex(TzProfileItem *item) const
{
    return directItemPosition(item);
}

TzProfileItem *TzProfileUserGroup::item(int index) const
{
    if (index < 0 || index >= directItems.size())
        return nullptr;
    return directItems.at(index).first;
}

int TzProfileUserGroup::nextProfileID()
{
    return nextProfileID(QSet<int>());
}

int TzProfileUserGroup::nextProfileID(const QSet<int> &reserved)
{
    const QList<int> ids = nextProfileIDs(1, reserved);
    return ids.isEmpty() ? -1 : ids.first();
}

// May return fewer ids than asked for, so the caller has to check the size. The ids are not
// recorded as taken: once the counter has gone round, one that no profile took can be handed out
// again.
QList<int> TzProfileUserGroup::nextProfileIDs(int count, const QSet<int> &reserved)
{
    const QList<int> ids = freeProfileIDs(count, reserved);
    // Once the ids above the counter are used up, the counter goes round
    // behind the id just taken, so that filling the gaps one by one does not
    // search the whole range each time.
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        // Ids from the catalogue's range come last in the list and are passed over; if there are
        // no others, the counter stays.
        if (*it >= FirstUserProfileID) {
            m_nextProfileID = *it + 1;
            break;
        }
    }
    return ids;
}

QList<int> TzProfileUserGroup::freeProfileIDs(int count, const QSet<int> &reserved) const
{
    QList<int> ids;
    // take() tests for an exact size, which a negative count would never reach.
    if (count <= 0)
        return ids;
    const TzProfileModel *owner = model();
    // True once enough are found.
    const auto take = [owner, &reserved, &ids, count](int id) {
        if (!reserved.contains(id) && !(owner && owner->profileByID(id)))
            ids.append(id);
        return ids.size() == count;
    };
    // The user's own range first: from the counter up, then its gaps below
    // the counter. Ids below it belong to the catalogue's range and are the
    // last resort; 0 stays out, being what an invalid index decodes to.
    const int start = qMax(m_nextProfileID, FirstUserProfileID);
    for (int id = start; id <= TzProfileIDs::MaxProfileID; ++id) {
        if (take(id))
            return ids;
    }
    // The counter can stand beyond MaxProfileID, for instance after the highest id was taken; the
    // second bound then keeps the search within ids an index can carry.
    for (int id = FirstUserProfileID; id < start && id <= TzProfileIDs::MaxProfileID; ++id) {
        if (take(id))
            return ids;
    }
    for (int id = 1; id < FirstUserProfileID; ++id) {
        if (take(id))
            return ids;
    }
    return ids;
}

int TzProfileUserGroup::profileIDCounter() const
{
    return m_nextProfileID;
}

void TzProfileUserGroup::updateNextProfileID(int profileID)
{
    // Only moves the counter forward: at 100, id 120 makes it 121 and id 90 changes nothing. The
    // largest int is kept as it is, since adding 1 would overflow.
    if (profileID >= m_nextProfileID)
        m_nextProfileID = profileID < std::numeric_limits<int>::max() ? profileID + 1 : profileID;
}
