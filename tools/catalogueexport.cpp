#include "catalogueexport.h"

#include "tzprofiledb_p.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>

namespace {

void writeValue(QXmlStreamWriter &xml, const QString &element, const QString &value)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("value"), value);
}

void startDocument(QXmlStreamWriter &xml, const QString &root)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(root);
}

} // namespace

CatalogueExport::CatalogueExport(const QSqlDatabase &database)
    : m_database(database)
{
}

void CatalogueExport::setProfileSet(int setID)
{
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
    return writeGroups(groupsFile) && writeProfiles(profilesFile) && (filtersFile.isEmpty() || writeFilters(filtersFile));
}

int CatalogueExport::filterCount() const
{
    return m_filterCount;
}

int CatalogueExport::inputSetCount() const
{
    return m_inputSetCount;
}

// Input sets belong to no profile set: all of them, with all their filters.
bool CatalogueExport::writeFilters(const QString &filePath)
{
    QHash<qint64, QStringList> filtersOf;
    {
        QSqlQuery links(m_database);
        links.setForwardOnly(true);
        if (links.exec(QStringLiteral("select set_id, filter_id from input_set_filter order by rowid"))) {
            while (links.next())
                filtersOf[links.value(0).toLongLong()].append(links.value(1).toString());
        }
    }
    QSqlQuery filters(m_database);
    filters.setForwardOnly(true);
    QSaveFile file(filePath);
    if (!filters.exec(QStringLiteral("select id, name, extern_fmt, audio_fmt from input_filter order by id"))
        || !file.open(QIODevice::WriteOnly)) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    startDocument(xml, QStringLiteral("InputFilters"));
    m_filterCount = 0;
    while (filters.next()) {
        xml.writeStartElement(QStringLiteral("InputFilter"));
        writeValue(xml, QStringLiteral("FilterId"), filters.value(0).toString());
        writeValue(xml, QStringLiteral("FilterName"), filters.value(1).toString());
        writeValue(xml, QStringLiteral("FilterPatterns"), filters.value(2).toString());
        writeValue(xml, QStringLiteral("FilterAudio"), filters.value(3).toString());
        xml.writeEndElement();
        ++m_filterCount;
    }
    QSqlQuery sets(m_database);
    sets.setForwardOnly(true);
    m_inputSetCount = 0;
    if (sets.exec(QStringLiteral("select id, support_allfiles from input_set order by id"))) {
        while (sets.next()) {
            xml.writeStartElement(QStringLiteral("InputSet"));
            writeValue(xml, QStringLiteral("InputSetId"), sets.value(0).toString());
            writeValue(xml, QStringLiteral("SupportAllFiles"), sets.value(1).toString());
            writeValue(xml, QStringLiteral("Filters"), filtersOf.value(sets.value(0).toLongLong()).join(QLatin1Char(',')));
            xml.writeEndElement();
            ++m_inputSetCount;
        }
    }
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    return true;
}

bool CatalogueExport::writeGroups(const QString &filePath)
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (m_setID < 0) {
        query.prepare(QStringLiteral("select id, name, description, icon from profile_group order by id"));
    } else {
        query.prepare(QStringLiteral("select g.id, g.name, g.description, g.icon from profile_group g "
                                     "join profile_set_group_inclusive s on s.group_id = g.id "
                                     "where s.set_id = :set group by g.id order by min(s.sequence), g.id"));
        query.bindValue(QStringLiteral(":set"), m_setID);
    }
    QSaveFile file(filePath);
    if (!query.exec() || !file.open(QIODevice::WriteOnly)) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    startDocument(xml, QStringLiteral("Groups"));
    m_groupCount = 0;
    while (query.next()) {
        xml.writeStartElement(QStringLiteral("ProfileGroup"));
        writeValue(xml, QStringLiteral("GroupId"), query.value(0).toString());
        writeValue(xml, QStringLiteral("GroupName"), query.value(1).toString());
        writeValue(xml, QStringLiteral("GroupDescription"), query.value(2).toString());
        writeValue(xml, QStringLiteral("GroupIcon"), query.value(3).toString());
        xml.writeEndElement();
        ++m_groupCount;
    }
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    return true;
}

bool CatalogueExport::writeProfiles(const QString &filePath)
{
    // The groups each profile is linked into, in link order.
    QHash<qint64, QStringList> groupsOf;
    {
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
        if (links.exec()) {
            while (links.next()) {
                QStringList &groups = groupsOf[links.value(0).toLongLong()];
                const QString group = links.value(1).toString();
                if (!groups.contains(group))
                    groups.append(group);
            }
        }
    }

    QStringList columns{QStringLiteral("id")};
    for (const TzProfileDB::ProfileField &field : TzProfileDB::profileFields())
        columns.append(QLatin1String(field.column));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    QSaveFile file(filePath);
    if (!query.exec(QStringLiteral("select %1 from profile_item order by id").arg(columns.join(QStringLiteral(", "))))
        || !file.open(QIODevice::WriteOnly)) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    startDocument(xml, QStringLiteral("Profiles"));
    m_profileCount = 0;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (m_setID >= 0 && !groupsOf.contains(id))
            continue;
        xml.writeStartElement(QStringLiteral("Profile"));
        int column = 1;
        for (const TzProfileDB::ProfileField &field : TzProfileDB::profileFields())
            writeValue(xml, QLatin1String(field.element), query.value(column++).toString());
        writeValue(xml, QStringLiteral("Groups"), groupsOf.value(id).join(QLatin1Char(',')));
        xml.writeEndElement();
        ++m_profileCount;
    }
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        m_errorString = tr("%1: cannot write: %2").arg(filePath, file.errorString());
        return false;
    }
    return true;
}
