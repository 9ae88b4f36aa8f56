#pragma once

#include "tzprofilemodel.h"

#include <QModelIndex>
#include <QtGlobal>

// A model index carries a group id and a profile id in 16 bits each, and a
// profile id of all ones marks the index of a group. Nodes with other ids
// could be neither shown nor picked, and would be mistaken for the node whose
// id they wrap to, so the readers keep them out of the model.
namespace TzProfileIDs {

constexpr quint32 GroupMark = 0xFFFF;
constexpr int MaxGroupID = int(GroupMark);
constexpr int MaxProfileID = int(GroupMark) - 1;
// Where the ids of user-defined profiles start; the catalogue's lie below.
constexpr int FirstUserProfileID = 10000;

constexpr bool isAddressableGroupID(qint64 groupID)
{
    return groupID >= 0 && groupID <= MaxGroupID;
}

constexpr bool isAddressableProfileID(qint64 profileID)
{
    return profileID >= 0 && profileID <= MaxProfileID;
}

constexpr quintptr groupInternalID(int groupID)
{
    return quintptr((quint32(groupID) << 16) | GroupMark);
}

constexpr quintptr profileInternalID(int groupID, int profileID)
{
    return quintptr((quint32(groupID) << 16) | quint32(profileID));
}

constexpr bool isGroupID(quint32 internalID)
{
    return (internalID & GroupMark) == GroupMark;
}

constexpr int groupIDOf(quint32 internalID)
{
    return int(internalID >> 16);
}

constexpr int profileIDOf(quint32 internalID)
{
    return int(internalID & GroupMark);
}

inline quint32 internalIDOf(const QModelIndex &index)
{
    return quint32(index.internalId());
}

inline bool isGroupIndex(const QModelIndex &index)
{
    return isGroupID(internalIDOf(index));
}

inline int groupIDOf(const QModelIndex &index)
{
    return groupIDOf(internalIDOf(index));
}

inline int profileIDOf(const QModelIndex &index)
{
    return profileIDOf(internalIDOf(index));
}

// A row names a node only until the next reset or removal; the ids go on
// naming it. An invalid index results when the node is no longer shown there.
inline QModelIndex rederivedIndex(const TzProfileModel *model, const QModelIndex &index)
{
    if (!model || !index.isValid() || index.model() != model)
        return {};
    if (isGroupIndex(index))
        return model->groupModelIndex(model->groupByID(groupIDOf(index)));
    return model->indexByGroupIDAndProfileID(groupIDOf(index), profileIDOf(index));
}

} // namespace TzProfileIDs
