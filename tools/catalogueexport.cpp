/*
 * Writes the groups and profiles of a catalogue database to two XML files, either in full or
 * limited to one profile set. The groups file is written first, and the profiles file only if that
 * succeeded. Both writers run a query, stream its rows through an XML writer into a save file and
 * commit it at the end, so leaving early keeps the earlier file. A negative set id means no limit
 * in both.
 */
#include "catalogueexport.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>

namespace {

// The columns of profile_item the import fills, with the elements they come from.
const struct
{
    // Goes into the select statement as it stands, so it must match the column name in
    // profile_item.
    const char *column;
    const char *element;
} profileFields[] = {
    {"name", "ProfileName"},
    {"description", "Description"},
    {"icon", "ProfileIcon"},
    {"icon_large", "ProfileIconLarge"},
    {"format_ext", "FormatExt"},
    {"format_name", "FormatName"},
    {"audio_format", "AudioFormat"},
    {"video_codec_name", "VideoCodecName"},
    {"width", "Width"},
    {"height", "Height"},
    {"keep_ori_frame_rate", "KeepOriFrameRate"},
    {"frame_rate", "FrameRate"},
    {"video_bitrate", "VideoBitRate"},
    {"audio_codec_name", "AudioCodecName"},
    {"sample_rate", "SampleRate"},
    {"channel", "Channel"},
    {"audio_bitrate", "AudioBitRate"},
    {"extra_param", "ExtraParam"},
    {"video_codecs", "VideoCodecs"},
    {"resolutions", "Resolutions"},
    {"frame_rates", "FrameRates"},
    {"video_bitrates", "VideoBitRates"},
    {"audio_codecs", "AudioCodecs"},
    {"sample_rates", "SampleRates"},
    {"channels", "Channels"},
    {"audio_bitrates", "AudioBitRates"},
};

void writeValue(QXmlStreamWriter &xml, const QString &element, const QString &value)
{
    // Gives elements such as <Width value="640"/>. A NULL column arrives as an empty string and is
    // written as value="", so the element is present either way.
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("value"), value);
}

// Leaves the root element open; the caller adds its children and closes it with
// writeEndDocument().
void startDocument(QXmlStreamWriter &xml, const QString &root)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(root);
}

} // namespace

// QSqlDatabase is a handle, so the copy kept here uses the caller's connection, which must stay
// open until write() has returned.
CatalogueExport::CatalogueExport(const QSqlDatabase &database)
    : m_database(database)
{
}

void CatalogueExport::setProfileSet(int setID)
{
    // Zero counts as a set id. A set without any groups is no error: both files are then written
    // with an empty root element.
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

bool CatalogueExport::write(const QString &groupsFile, const QString &profilesFile)
{
    m_errorString.clear();
    // The files are committed one after the other, so when the profiles fail the groups file has
    // already been replaced.
    return writeGroups(groupsFile) && writeProfiles(profilesFile);
}

bool CatalogueExport::writeGroups(const QString &filePath)
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (m_setID < 0) {
        query.prepare(QStringLiteral("select id, name, description, icon from profile_group order by id"));
    } else {
        // A group may be linked to the set more than once. Grouping by id writes it once, at its
        // lowest sequence: with group 4 at 0 and 3 and group 2 at 1, the order is 4, 2.
        query.prepare(QStringLiteral("select g.id, g.name, g.description, g.icon from profile_group g "
                                     "join profile_set_group_inclusive s on s.group_id = g.id "
                                     "where s.set_id = :set group by g.id order by min(s.sequence), g.id"));
        query.bindValue(QStringLiteral(":set"), m_setID);
    }
    QSaveFile file(filePath);
    // The query runs first, so the file is not opened when it fails.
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
    // commit() is what puts the new file in place. After an XML write error it is not called, and
    // the save file drops its data when it goes out of scope.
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
            // Links to groups outside the set are left out, so a profile that also belongs to
            // another group names only groups found in the exported groups file.
            links.prepare(QStringLiteral("select item_id, group_id from profile_group_item where group_id in "
                                         "(select group_id from profile_set_group_inclusive where set_id = :set) "
                                         "order by group_id, sequence"));
            links.bindValue(QStringLiteral(":set"), m_setID);
        }
        if (links.exec()) {
            while (links.next()) {
                QStringList &groups = groupsOf[links.value(0).toLongLong()];
                const QString group = links.value(1).toString();
                // The same profile can be linked to a group twice. Links to groups 2, 2 and 5 give
                // the list 2, 5.
                if (!groups.contains(group))
                    groups.append(group);
            }
        }
    }

    // The id comes first and the table's columns follow in table order; the row loop below relies
    // on these positions.
    QStringList columns{QStringLiteral("id")};
    for (const auto &field : profileFields)
        columns.append(QLatin1String(field.column));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    QSaveFile file(filePath);
    // Ordering by id matters because the id itself is not written: profiles 3, 8 and 9 become the
    // first, second and third in the file, and import numbers by file order.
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
        // With a set chosen, a profile that none of its groups links to is skipped and not
        // counted. Without one, such a profile is written with an empty Groups value.
        if (m_setID >= 0 && !groupsOf.contains(id))
            continue;
        xml.writeStartElement(QStringLiteral("Profile"));
        // Column 0 is the id, so the fields start at 1 and advance in step with profileFields.
        int column = 1;
        for (const auto &field : profileFields)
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
