#include "tzprofilegroup.h"

#include "tzprofiledb_p.h"
#include "tzprofileitem.h"

#include <QSet>

void TzProfileGroup::deleteExclusiveItem(QString dbPath, int setID)
{
    QSet<int> excludedIDs;
    {
        // Inside a load this shares the loader's connection.
        TzProfileDB db;
        // A catalogue that does not open simply excludes nothing.
        if (!db.openDatabase(dbPath))
            return;
        excludedIDs = db.excludedProfileIDs(setID, m_groupID);
    }
    if (excludedIDs.isEmpty())
        return;
    QList<TzProfileItem *> kept;
    kept.reserve(descendantItems.size());
    for (TzProfileItem *item : qAsConst(descendantItems)) {
        if (!excludedIDs.contains(item->profileID()))
            kept.append(item);
    }
    descendantItems = kept;
}
