/*
 * Imports a groups file and a profiles file into a catalogue by changing a copy of the database
 * and renaming it over the original at the end. The database writes share one transaction on that
 * copy, so a failure before the rename leaves the catalogue as it was. When a link set is chosen,
 * the groups and items held by the probe model are also written as a new profile set, after both
 * files are imported and before the commit.
 */
#include "catalogueimport.h"

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include "tzprofiledb_p.h"
#include "tzprofilemodel_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>

#include <cstdio>

namespace {

QSet<int> profileIDs(const QSqlDatabase &database)
{
    QSet<int> ids;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select id from profile_item"));
    while (query.next())
        ids.insert(query.value(0).toInt());
    return ids;
}

bool copyFile(const QString &from, QFile &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty chunk before the end of the file is a read error; stopping here also keeps the
        // loop from running forever. A short write counts as a failure too.
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    return to.flush();
}

} // namespace

void CatalogueImport::setLinks(int setID)
{
    // A negative id makes run() import without writing links, and the probe model is then not
    // used.
    m_linkSetID = setID;
}

QString CatalogueImport::errorString() const
{
    return m_errorString;
}

bool CatalogueImport::run(const QString &dbPath, const QString &groupsFile, const QString &profilesFile,
                          TzProfileModel *probe)
{
    m_errorString.clear();
    const QFileInfo target(dbPath);
    // The copy sits in the catalogue's own directory because rename() cannot move a file across
    // file systems. For "catalogue.db" the name starts with ".catalogue.db." and ends in a unique
    // part.
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!scratch.open() || !copyFile(dbPath, scratch)) {
        m_errorString = tr("%1: cannot make a working copy next to it: %2").arg(dbPath, scratch.errorString());
        return false;
    }
    // Temporary files are created for the owner only, so without this the replaced catalogue would
    // lose its permissions.
    scratch.setPermissions(target.permissions());
    scratch.close();

    {
        TzProfileDB db;
        if (!db.open(scratch.fileName(), TzProfileDB::Import)) {
            m_errorString = tr("%1: cannot write: %2").arg(dbPath, db.driverError());
            return false;
        }
        QSqlDatabase database = db.database();
        database.transaction();
        // Must be read before the import: afterwards the new profiles would count as taken and
        // writeLinks() would skip them.
        const QSet<int> takenIDs = profileIDs(database);
        bool written = db.importGroupFile(groupsFile) && db.importProfileFile(profilesFile);
        if (written && m_linkSetID >= 0)
            written = writeLinks(db, probe, takenIDs);
        if (!written || !database.commit()) {
            // writeLinks() may have set a more precise message, which is kept.
            if (m_errorString.isEmpty())
                m_errorString = tr("%1: cannot write: %2").arg(dbPath, database.lastError().text());
            database.rollback();
            return false;
        }
        // The connection is closed before the rename, so the file that moves into place is
        // complete and no longer in use.
        db.closeDatabase();
    }

    // The copy takes the catalogue's place in one step.
    if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(dbPath).constData()) != 0) {
        m_errorString = tr("%1: cannot replace it with the imported copy").arg(dbPath);
        return false;
    }
    // The scratch name no longer exists after the rename, so there is nothing left for the
    // destructor to remove.
    scratch.setAutoRemove(false);
    return true;
}

bool CatalogueImport::writeLinks(TzProfileDB &db, TzProfileModel *probe, const QSet<int> &takenIDs)
{
    QSqlQuery exists(db.database());
    exists.prepare(QStringLiteral("select 1 from profile_set_group_inclusive where set_id = :set limit 1"));
    exists.bindValue(QStringLiteral(":set"), m_linkSetID);
    if (!exists.exec() || exists.next()) {
        m_errorString = tr("%1: profile set %2 exists already; --links writes a new one")
                            .arg(db.database().databaseName())
                            .arg(m_linkSetID);
        return false;
    }

    QSqlQuery showGroup(db.database());
    showGroup.prepare(QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                                     "values (:set, :group, 1, :sequence)"));
    QSqlQuery linkProfile(db.database());
    linkProfile.prepare(
        QStringLiteral("insert into profile_group_item (group_id, item_id, sequence) values (:group, :item, :sequence)"));
    QSet<int> shownGroups;
    const QList<TzProfileGroup *> groups = TzProfileModelInternals::cachedGroups(probe);
    for (TzProfileGroup *group : groups) {
        // A group can turn up more than once in the probe and is written only the first time. The
        // count of groups written so far is the next sequence, so ids 5, 5, 7 give 5 the sequence
        // 0 and 7 the sequence 1.
        if (shownGroups.contains(group->groupID()))
            continue;
        showGroup.bindValue(QStringLiteral(":set"), m_linkSetID);
        showGroup.bindValue(QStringLiteral(":group"), group->groupID());
        showGroup.bindValue(QStringLiteral(":sequence"), int(shownGroups.size()));
        if (!showGroup.exec())
            return false;
        shownGroups.insert(group->groupID());

        group->buildDescendantItemList();
        for (int row = 0; row < group->itemCount(); ++row) {
            // The import numbers the profiles 1, 2, 3 ... in file order; a
            // profile whose id was taken already was not written.
            const int profileID = probe->cachedItemIndex(group->item(row)) + 1;
            // The item at probe index 4 has id 5. If 5 was in use before the import, that row
            // belongs to a different profile and must not be linked.
            if (takenIDs.contains(profileID))
                continue;
            linkProfile.bindValue(QStringLiteral(":group"), group->groupID());
            linkProfile.bindValue(QStringLiteral(":item"), profileID);
            // The row is used as it is, so skipped profiles leave gaps: if row 1 of three is
            // skipped, the sequences are 0 and 2, and the order is kept.
            linkProfile.bindValue(QStringLiteral(":sequence"), row);
            if (!linkProfile.exec())
                return false;
        }
    }
    return true;
}
