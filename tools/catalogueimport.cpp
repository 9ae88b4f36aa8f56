/*
 * Imports parsed XML records into a working copy of a catalogue and renames the copy over the
 * original when all went well. run() drives it in one transaction: rows to be replaced are
 * deleted, records are inserted and counted, and then, if a set was asked for, the set and its
 * links are written. isWritten() is the one rule for which records take part, and the deletion,
 * insertion and link steps all ask it, so they agree. Records are addressed by position, and the
 * probe model's groups and profiles must stand in the same order as the source's records.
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
#include <functional>

namespace {

// Copies in pieces of 1 MiB (1 << 20 bytes). An empty read before the end, or a short write,
// counts as failure. The flush at the end brings out errors still held in the buffer and gets the
// bytes to the file before it is opened again by name.
bool copyFile(const QString &from, QFile &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    return to.flush();
}

// Gives 0 on failure as well as for an empty table. The table name goes into the SQL text
// unescaped, so pass only fixed names.
int countRows(const QSqlDatabase &database, const QString &table)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    return query.exec(QStringLiteral("select count(*) from %1").arg(table)) && query.next() ? query.value(0).toInt()
                                                                                            : 0;
}

// The statement must hold an :id placeholder.
bool execWithID(const QSqlDatabase &database, const QString &sql, int id)
{
    QSqlQuery query(database);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":id"), id);
    return query.exec();
}

} // namespace

void CatalogueImport::setLinks(int setID)
{
    // A negative number, the default, means no set and no links are written.
    m_linkSetID = setID;
}

void CatalogueImport::setLenient(bool lenient)
{
    m_lenient = lenient;
}

void CatalogueImport::setReplace(bool replace)
{
    m_replace = replace;
}

QString CatalogueImport::errorString() const
{
    return m_errorString;
}

CatalogueImport::Count CatalogueImport::count(CatalogueSource::Kind kind) const
{
    // A kind that no import has counted gives zeros.
    return m_counts.value(kind);
}

bool CatalogueImport::isWritten(const CatalogueSource &source, CatalogueSource::Kind kind, int position) const
{
    // Both conditions must hold: a record that has errors and whose id is taken is written only
    // when the import is lenient and replaces.
    return (m_lenient || !source.hasErrors(kind, position)) && (m_replace || !source.isTaken(kind, position));
}

bool CatalogueImport::run(const QString &dbPath, const CatalogueSource &source, TzProfileModel *probe)
{
    m_errorString.clear();
    const QFileInfo target(dbPath);
    // The copy lies in the target's own directory because a rename replaces a file in one step
    // only within one file system. For catalogue.db the name is .catalogue.db. followed by random
    // characters.
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!scratch.open() || !copyFile(dbPath, scratch)) {
        m_errorString = tr("%1: cannot make a working copy next to it: %2").arg(dbPath, scratch.errorString());
        return false;
    }
    // A temporary file is created for its owner alone. Without this the catalogue would take on
    // those narrow permissions after the rename.
    scratch.setPermissions(target.permissions());
    scratch.close();

    {
        // This block ends the database objects before the rename below, so the file is no longer
        // open here when it takes its new place.
        TzProfileDB db;
        if (!db.open(scratch.fileName(), TzProfileDB::Import)) {
            m_errorString = tr("%1: cannot write: %2").arg(dbPath, db.driverError());
            return false;
        }
        QSqlDatabase database = db.database();
        database.transaction();
        // Deletion comes first, so that the new rows do not meet the old ones under the same ids.
        bool written = removeReplaced(db, source) && writeRecords(db, source);
        if (written && m_linkSetID >= 0)
            written = writeLinks(db, dbPath, source, probe);
        // A message already set by writeLinks() is kept, as it says more than the driver's error.
        if (!written || !database.commit()) {
            if (m_errorString.isEmpty())
                m_errorString = tr("%1: cannot write: %2").arg(dbPath, database.lastError().text());
            database.rollback();
            return false;
        }
        db.closeDatabase();
    }

    // The copy takes the catalogue's place in one step.
    if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(dbPath).constData()) != 0) {
        m_errorString = tr("%1: cannot replace it with the imported copy").arg(dbPath);
        return false;
    }
    // Up to here a failed return leaves it to the destructor to delete the copy. Now the file is
    // the catalogue, and the scratch object must give it up.
    scratch.setAutoRemove(false);
    return true;
}

bool CatalogueImport::removeReplaced(TzProfileDB &db, const CatalogueSource &source)
{
    if (!m_replace)
        return true;
    // An input set needs a second statement, as its filter links lie in a table of their own and
    // would otherwise be joined by the new ones.
    const struct
    {
        CatalogueSource::Kind kind;
        QStringList statements;
    } tables[] = {
        {CatalogueSource::Group, {QStringLiteral("delete from profile_group where id = :id")}},
        {CatalogueSource::Profile, {QStringLiteral("delete from profile_item where id = :id")}},
        {CatalogueSource::Filter, {QStringLiteral("delete from input_filter where id = :id")}},
        {CatalogueSource::InputSet,
         {QStringLiteral("delete from input_set where id = :id"),
          QStringLiteral("delete from input_set_filter where set_id = :id")}},
    };
    for (const auto &table : tables) {
        for (int position = 0; position < source.records(table.kind).size(); ++position) {
            // A row is deleted only if its record is going to be written. A taken record with
            // errors therefore leaves the catalogue's row in place unless the import is lenient.
            if (!source.isTaken(table.kind, position) || !isWritten(source, table.kind, position))
                continue;
            for (const QString &statement : table.statements) {
                if (!execWithID(db.database(), statement, source.idOf(table.kind, position)))
                    return false;
            }
        }
    }
    return true;
}

bool CatalogueImport::writeRecords(TzProfileDB &db, const CatalogueSource &source)
{
    using Kind = CatalogueSource::Kind;
    // Inserts the records of one kind that isWritten() lets through. With a table name the written
    // count comes from the table's growth, otherwise from what insert returns.
    const auto write = [&](Kind kind, const QString &table,
                           const std::function<bool(const QDomElement &, int)> &insert) {
        const QList<QDomElement> records = source.records(kind);
        // This reference points into the hash, so insert must not add entries to m_counts.
        Count &count = m_counts[kind];
        count.total = int(records.size());
        // Taken after removeReplaced(), so replaced rows count as written: with 10 rows, 2 of them
        // deleted for replacement, this is 8, and 11 rows afterwards mean 3 written.
        const int before = table.isEmpty() ? 0 : countRows(db.database(), table);
        int inserted = 0;
        for (int position = 0; position < records.size(); ++position) {
            if (isWritten(source, kind, position) && insert(records.at(position), source.idOf(kind, position)))
                ++inserted;
        }
        count.written = table.isEmpty() ? inserted : countRows(db.database(), table) - before;
    };
    // A group or profile row the schema refuses is left out without a word,
    // as the library's import does; the counts tell.
    write(CatalogueSource::Group, QStringLiteral("profile_group"), [&db](const QDomElement &record, int) {
        // The true returned below says nothing about the row; the count for this kind comes from
        // the table.
        db.insertGroup(record);
        return true;
    });
    write(CatalogueSource::Profile, QStringLiteral("profile_item"), [&db](const QDomElement &record, int id) {
        db.insertProfile(record, id);
        return true;
    });
    // No table name here, as these inserts report their own success.
    write(CatalogueSource::Filter, QString(),
          [&db](const QDomElement &record, int) { return db.insertInputFilter(record); });
    write(CatalogueSource::InputSet, QString(),
          [&db](const QDomElement &record, int) { return db.insertInputSet(record); });
    return true;
}

bool CatalogueImport::writeLinks(TzProfileDB &db, const QString &dbPath, const CatalogueSource &source,
                                 TzProfileModel *probe)
{
    QSqlQuery exists(db.database());
    exists.prepare(QStringLiteral("select 1 from profile_set_group_inclusive where set_id = :set limit 1"));
    exists.bindValue(QStringLiteral(":set"), m_linkSetID);
    if (!exists.exec())
        return false;
    // A group's place in this list is used below as its record position in the source, so the
    // order must match the groups file.
    const QList<TzProfileGroup *> groups = TzProfileModelInternals::cachedGroups(probe);
    if (exists.next()) {
        // Failing here makes run() drop the whole copy, records included, not just the links.
        if (!m_replace) {
            m_errorString = tr("%1: profile set %2 exists already; --replace writes it anew from these files, "
                               "--set with another number writes a new set beside it")
                                .arg(dbPath)
                                .arg(m_linkSetID);
            return false;
        }
        // The set and the links into the files' groups come from the files alone.
        if (!execWithID(db.database(), QStringLiteral("delete from profile_set_group_inclusive where set_id = :id"),
                        m_linkSetID))
            return false;
        // This clears the links of every group in the files, even one whose record is left out,
        // and whichever profiles they lead to. Links into other groups stay.
        for (int position = 0; position < groups.size(); ++position) {
            if (!execWithID(db.database(), QStringLiteral("delete from profile_group_item where group_id = :id"),
                            groups.at(position)->groupID()))
                return false;
        }
    }

    // Both statements are prepared once and only bound anew for each row.
    QSqlQuery showGroup(db.database());
    showGroup.prepare(QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                                     "values (:set, :group, 1, :sequence)"));
    QSqlQuery linkProfile(db.database());
    linkProfile.prepare(
        QStringLiteral("insert into profile_group_item (group_id, item_id, sequence) values (:group, :item, :sequence)"));
    // Holds the group ids already shown, and its size is the next sequence number. Groups with ids
    // 5, 5 and 8 give 5 the sequence 0 and 8 the sequence 1, with no gap for the repeated one.
    QSet<int> shownGroups;
    for (int position = 0; position < groups.size(); ++position) {
        TzProfileGroup *group = groups.at(position);
        // A group whose id the catalogue holds is shown as the catalogue has it.
        if (shownGroups.contains(group->groupID())
            || !(isWritten(source, CatalogueSource::Group, position)
                 || source.isTaken(CatalogueSource::Group, position)))
            continue;
        showGroup.bindValue(QStringLiteral(":set"), m_linkSetID);
        showGroup.bindValue(QStringLiteral(":group"), group->groupID());
        showGroup.bindValue(QStringLiteral(":sequence"), int(shownGroups.size()));
        if (!showGroup.exec())
            return false;
        shownGroups.insert(group->groupID());

        group->buildDescendantItemList();
        for (int row = 0; row < group->itemCount(); ++row) {
            // The import numbers the profiles 1, 2, 3 ... in file order.
            const int profilePosition = probe->cachedItemIndex(group->item(row));
            // Unlike a group, a profile whose id is taken is not linked unless it is replaced,
            // since the catalogue's row under that id may be a different profile.
            if (!isWritten(source, CatalogueSource::Profile, profilePosition))
                continue;
            linkProfile.bindValue(QStringLiteral(":group"), group->groupID());
            // Positions count from 0 and ids from 1, so the first profile in the file is item 1.
            linkProfile.bindValue(QStringLiteral(":item"), profilePosition + 1);
            // The row number is kept even when profiles are skipped: with the second of three left
            // out, the sequences are 0 and 2, which still sort as in the file.
            linkProfile.bindValue(QStringLiteral(":sequence"), row);
            if (!linkProfile.exec())
                return false;
        }
    }
    return true;
}
