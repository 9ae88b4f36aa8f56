/*
 * Reads groups, profiles and, on request, input filters and input sets from a catalogue database
 * and writes them as XML files. write() runs one writer per file; each prepares its queries and
 * hands them, with a function that emits the records, to writeDocument(), which opens, fills and
 * commits the file. The chosen profile set narrows groups and profiles but not filters. Query
 * failures are not handled where they occur: they stay in the query's lastError(), where
 * writeDocument() looks for them.
 */
#include "catalogueexport.h"

#include "tzprofiledb_p.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>

namespace {

// Puts the value in an attribute of an empty element: element "GroupId" and value "3" give
// <GroupId value="3"/>.
void writeValue(QXmlStreamWriter &xml, const QString &element, const QString &value)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("value"), value);
}

using Values = QList<QPair<QString, QString>>;

void writeRecord(QXmlStreamWriter &xml, const QString &record, const Values &values)
{
    xml.writeStartElement(record);
    for (const auto &value : values)
        writeValue(xml, value.first, value.second);
    xml.writeEndElement();
}

} // namespace

CatalogueExport::CatalogueExport(const QSqlDatabase &database)
    : m_database(database)
{
}

void CatalogueExport::setProfileSet(int setID)
{
    // Any negative number means no set, so the writers then take every group and profile.
    m_setID = setID;
}

QString CatalogueExport::errorString() const
{
    return m_errorString;
}

int CatalogueExport::groupCount() const
{
    return m_groupCount;
}

int CatalogueExport::profileCount() const
{
    return m_profileCount;
}

bool CatalogueExport::write(const QString &groupsFile, const QString &profilesFile, const QString &filtersFile)
{
    m_errorString.clear();
    // Stops at the first failure. Each writer commits its own file, so when the profiles fail the
    // new groups file is already in place.
    return writeGroups(groupsFile) && writeProfiles(profilesFile)
        && (filtersFile.isEmpty() || writeFilters(filtersFile));
}

int CatalogueExport::filterCount() const
{
    return m_filterCount;
}

int CatalogueExport::inputSetCount() const
{
    return m_inputSetCount;
}

bool CatalogueExport::readFailed(const QString &filePath, const QList<const QSqlQuery *> &queries)
{
    // Reports the first query holding an error. The message names the output file, as that is what
    // the caller does not get.
    for (const QSqlQuery *query : queries) {
        if (query->lastError().isValid()) {
            m_errorString = tr("%1: not written, the catalogue cannot be read: %2").arg(filePath, query->lastError().text());
            return true;
        }
    }
    return false;
}

bool CatalogueExport::writeDocument(const QString &filePath, const QList<const QSqlQuery *> &queries,
                                    const QString &root, const std::function<void(QXmlStreamWriter &)> &writeContent)
{
    // Checked before the file is opened, so a query that failed to execute costs no output at all.
    if (readFailed(filePath, queries))
        return false;
    // QSaveFile writes to a temporary file and moves it over the target in commit(). Any return
    // before that drops the new content and leaves the old file alone.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(root);
    writeContent(xml);
    xml.writeEndDocument();
    // next() returns false both at the end of the rows and on a read error, so writeContent cannot
    // tell a short result from a complete one. This second look catches the error before commit()
    // makes a truncated file final.
    if (readFailed(filePath, queries))
        return false;
    if (xml.hasError() || !file.commit()) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    return true;
}

// Input sets belong to no profile set: all of them, with all their filters.
bool CatalogueExport::writeFilters(const QString &filePath)
{
    // A catalogue without input sets exports its filters alone.
    QHash<qint64, QStringList> filtersOf;
    QSqlQuery links(m_database);
    links.setForwardOnly(true);
    // Sorting by rowid gives the filters of a set in the order their links are stored.
    const bool linked = links.exec(QStringLiteral("select set_id, filter_id from input_set_filter order by rowid"));
    while (linked && links.next())
        filtersOf[links.value(0).toLongLong()].append(links.value(1).toString());
    QSqlQuery sets(m_database);
    sets.setForwardOnly(true);
    const bool withSets = sets.exec(QStringLiteral("select id, support_allfiles from input_set order by id"));
    QSqlQuery filters(m_database);
    filters.setForwardOnly(true);
    filters.exec(QStringLiteral("select id, name, extern_fmt, audio_fmt from input_filter order by id"));
    // Only queries that ran are listed for the two set tables, since a failed one would make
    // writeDocument() refuse the file. The filter query is listed regardless, so a failure there
    // does stop the export.
    QList<const QSqlQuery *> queries {&filters};
    if (linked)
        queries.append(&links);
    if (withSets)
        queries.append(&sets);
    return writeDocument(filePath, queries, QStringLiteral("InputFilters"), [&](QXmlStreamWriter &xml) {
        // Counting starts over for each document, so a second write() on the same object does not
        // add to the first.
        m_filterCount = 0;
        while (filters.next()) {
            writeRecord(xml, QStringLiteral("InputFilter"),
                        {{QStringLiteral("FilterId"), filters.value(0).toString()},
                         {QStringLiteral("FilterName"), filters.value(1).toString()},
                         {QStringLiteral("FilterPatterns"), filters.value(2).toString()},
                         {QStringLiteral("FilterAudio"), filters.value(3).toString()}});
            ++m_filterCount;
        }
        m_inputSetCount = 0;
        while (withSets && sets.next()) {
            writeRecord(
                xml, QStringLiteral("InputSet"),
                {{QStringLiteral("InputSetId"), sets.value(0).toString()},
                 {QStringLiteral("SupportAllFiles"), sets.value(1).toString()},
                 {QStringLiteral("Filters"), filtersOf.value(sets.value(0).toLongLong()).join(QLatin1Char(','))}});
            ++m_inputSetCount;
        }
    });
}

bool CatalogueExport::writeGroups(const QString &filePath)
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (m_setID < 0) {
        query.prepare(QStringLiteral("select id, name, description, icon from profile_group order by id"));
    } else {
        // A set may list a group more than once; grouping by id gives it one record, placed by its
        // lowest sequence. A group listed at 5 and 2 sorts at 2, and groups with equal sequences
        // sort by id.
        query.prepare(QStringLiteral("select g.id, g.name, g.description, g.icon from profile_group g "
                                     "join profile_set_group_inclusive s on s.group_id = g.id "
                                     "where s.set_id = :set group by g.id order by min(s.sequence), g.id"));
        query.bindValue(QStringLiteral(":set"), m_setID);
    }
    // The result is not tested here because writeDocument() reads the error from the query.
    query.exec();
    return writeDocument(filePath, {&query}, QStringLiteral("Groups"), [&](QXmlStreamWriter &xml) {
        m_groupCount = 0;
        while (query.next()) {
            writeRecord(xml, QStringLiteral("ProfileGroup"),
                        {{QStringLiteral("GroupId"), query.value(0).toString()},
                         {QStringLiteral("GroupName"), query.value(1).toString()},
                         {QStringLiteral("GroupDescription"), query.value(2).toString()},
                         {QStringLiteral("GroupIcon"), query.value(3).toString()}});
            ++m_groupCount;
        }
    });
}

bool CatalogueExport::writeProfiles(const QString &filePath)
{
    // The groups each profile is linked into, in link order.
    QHash<qint64, QStringList> groupsOf;
    QSqlQuery links(m_database);
    links.setForwardOnly(true);
    if (m_setID < 0) {
        links.prepare(QStringLiteral("select item_id, group_id from profile_group_item order by group_id, sequence"));
    } else {
        links.prepare(QStringLiteral("select item_id, group_id from profile_group_item where group_id in "
                                     "(select group_id from profile_set_group_inclusive where set_id = :set) "
                                     "order by group_id, sequence"));
        links.bindValue(QStringLiteral(":set"), m_setID);
    }
    links.exec();
    while (links.next()) {
        // The reference creates the entry, so a profile has a key here exactly when a selected
        // link names it. Links (item 12, group 1), (12, 1) and (12, 3) give 12 the list 1, 3,
        // later written as "1,3".
        QStringList &groups = groupsOf[links.value(0).toLongLong()];
        const QString group = links.value(1).toString();
        if (!groups.contains(group))
            groups.append(group);
    }

    // The id goes first and the profile fields follow in the order of profileFields(). The loop
    // that writes the values walks the same list, so the two must stay in step.
    QStringList columns{QStringLiteral("id")};
    for (const TzProfileDB::ProfileField &field : TzProfileDB::profileFields())
        columns.append(QLatin1String(field.column));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select %1 from profile_item order by id").arg(columns.join(QStringLiteral(", "))));
    // The links were read to their end above but are passed along as well, so that an error while
    // reading them also prevents the file.
    return writeDocument(filePath, {&query, &links}, QStringLiteral("Profiles"), [&](QXmlStreamWriter &xml) {
        m_profileCount = 0;
        while (query.next()) {
            const qint64 id = query.value(0).toLongLong();
            // With a set chosen, a profile without a link into one of its groups is left out.
            // Without a set it is written with an empty "Groups" value.
            if (m_setID >= 0 && !groupsOf.contains(id))
                continue;
            Values values;
            // Column 0 is the id, used only to find the groups, so the first field is read from
            // column 1, the second from column 2 and so on.
            int column = 1;
            for (const TzProfileDB::ProfileField &field : TzProfileDB::profileFields())
                values.append({QLatin1String(field.element), query.value(column++).toString()});
            values.append({QStringLiteral("Groups"), groupsOf.value(id).join(QLatin1Char(','))});
            writeRecord(xml, QStringLiteral("Profile"), values);
            ++m_profileCount;
        }
    });
}
