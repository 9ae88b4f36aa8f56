#pragma once

#include <QtGlobal>

// A model index carries a group id and a profile id in 16 bits each, and a
// profile id of all ones marks the index of a group. Nodes with other ids
// could be neither shown nor picked, and would be mistaken for the node whose
// id they wrap to, so the readers keep them out of the model.
namespace TzProfileIDs {

inline bool isAddressableGroupID(qint64 groupID)
{
    return groupID >= 0 && groupID <= 0xFFFF;
}

inline bool isAddressableProfileID(qint64 profileID)
{
    return profileID >= 0 && profileID < 0xFFFF;
}

} // namespace TzProfileIDs
