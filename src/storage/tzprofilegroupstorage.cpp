#include "tzprofilegroup.h"

#include "tzprofiledb_p.h"
#include "tzprofileitem.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

void TzProfileGroup::deleteExclusiveItem(QString dbPath, int setID)
{
    TzProfileDB db;
    // A catalogue that does not open simply excludes nothing.
    if (!db.openDatabase(dbPath))
        return;

    QSet<int> excludedIDs;
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("Profile"), false));
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select item_id from profile_set_item_exclusive where set_id=%1 and group_id=%2")
                       .arg(setID)
                       .arg(m_groupID));
        while (query.next())
            excludedIDs.insert(query.value(0).toInt());
    }
    db.closeDatabase();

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
