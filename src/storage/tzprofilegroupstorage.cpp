#include "tzprofilegroup.h"

#include "tzprofiledb_p.h"

#include <QSet>

void TzProfileGroup::deleteExclusiveItem(QString dbPath, int setID)
{
    QSet<int> excludedIDs;
    {
        TzProfileDB db;
        // A catalogue that does not open simply excludes nothing.
        if (!db.openDatabase(dbPath))
            return;
        excludedIDs = db.excludedProfileIDs(setID, m_groupID);
    }
    removeDescendantItems(excludedIDs);
}
