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
    return int(recentEntries.size());
}

int TzProfileRecentGroup::itemIndex(TzProfileItem *item) const
{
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
    const int id = freeProfileID(reserved);
    // Once the ids above the counter are used up, the counter goes round
    // behind the id just taken, so that filling the gaps one by one does not
    // search the whole range each time.
    if (id >= FirstUserProfileID)
        m_nextProfileID = id + 1;
    return id;
}

int TzProfileUserGroup::freeProfileID(const QSet<int> &reserved) const
{
    const TzProfileModel *owner = model();
    const auto isFree = [owner, &reserved](int id) {
        return !reserved.contains(id) && !(owner && owner->profileByID(id));
    };
    // The user's own range first: from the counter up, then its gaps below
    // the counter. Ids below it belong to the catalogue's range and are the
    // last resort; 0 stays out, being what an invalid index decodes to.
    const int start = qMax(m_nextProfileID, FirstUserProfileID);
    for (int id = start; id <= TzProfileIDs::MaxProfileID; ++id) {
        if (isFree(id))
            return id;
    }
    for (int id = FirstUserProfileID; id < start && id <= TzProfileIDs::MaxProfileID; ++id) {
        if (isFree(id))
            return id;
    }
    for (int id = 1; id < FirstUserProfileID; ++id) {
        if (isFree(id))
            return id;
    }
    return -1;
}

int TzProfileUserGroup::profileIDCounter() const
{
    return m_nextProfileID;
}

void TzProfileUserGroup::updateNextProfileID(int profileID)
{
    if (profileID >= m_nextProfileID)
        m_nextProfileID = profileID < std::numeric_limits<int>::max() ? profileID + 1 : profileID;
}
