/*
 * Fills an existing catalogue from two XML files, one of groups and one of profiles. Each file is
 * loaded into a DOM document, the matching elements are collected, and each is offered to the
 * database as one row through a prepared statement with named placeholders. A table ties the
 * profile columns to their XML elements and decides which are bound as numbers. The steps for a
 * single file work on the connection in m_database, which has to be open for writing before they
 * run; the combined import opens and closes it itself.
 */
#include "tzprofiledb_p.h"

#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Gives 0 for text that is not a whole number, so a malformed number and a written 0 look alike in
// the database.
int childInt(const QDomElement &parent, const QString &tagName)
{
    return TzXmlFile::childText(parent, tagName).toInt();
}

} // namespace

const QVector<TzProfileDB::ProfileField> &TzProfileDB::profileFields()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. A new column needs its entry here and also its name and placeholder in the
    // statement of insertProfile.
    static const QVector<ProfileField> fields = {
        {"name", "ProfileName", false},
        {"description", "Description", false},
        {"icon", "ProfileIcon", false},
        {"icon_large", "ProfileIconLarge", false},
        {"format_ext", "FormatExt", false},
        {"format_name", "FormatName", false},
        {"audio_format", "AudioFormat", true},
        {"video_codec_name", "VideoCodecName", false},
        {"width", "Width", true},
        {"height", "Height", true},
        {"keep_ori_frame_rate", "KeepOriFrameRate", true},
        {"frame_rate", "FrameRate", true},
        {"video_bitrate", "VideoBitRate", true},
        {"audio_codec_name", "AudioCodecName", false},
        {"sample_rate", "SampleRate", true},
        {"channel", "Channel", true},
        {"audio_bitrate", "AudioBitRate", true},
        {"extra_param", "ExtraParam", false},
        {"video_codecs", "VideoCodecs", false},
        {"resolutions", "Resolutions", false},
        {"frame_rates", "FrameRates", false},
        {"video_bitrates", "VideoBitRates", false},
        {"audio_codecs", "AudioCodecs", false},
        {"sample_rates", "SampleRates", false},
        {"channels", "Channels", false},
        {"audio_bitrates", "AudioBitRates", false},
    };
    return fields;
}

bool TzProfileDB::importCatalogueXml(const QString &dbPath, const QString &groupsFile, const QString &profilesFile)
{
    if (!open(dbPath, Import))
        return false;
    // Groups go first, and a group file that does not load keeps the profile file from being read
    // at all. The result is stored so that the connection is closed on either outcome.
    const bool imported = importGroupFile(groupsFile) && importProfileFile(profilesFile);
    closeDatabase();
    return imported;
}

// True means that the file was loaded, not that every group got its row: insertGroup reports
// nothing back.
bool TzProfileDB::importGroupFile(const QString &filePath)
{
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements))
        return false;
    const QList<QDomElement> groups = TzXmlFile::collectElements(document, QStringLiteral("ProfileGroup"));
    for (const QDomElement &group : groups)
        insertGroup(group);
    return true;
}

bool TzProfileDB::importProfileFile(const QString &filePath)
{
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements))
        return false;
    const QList<QDomElement> profiles = TzXmlFile::collectElements(document, QStringLiteral("Profile"));
    // The id is the position in the collected list, counted from 1. The third profile gets 3 even
    // when the second row was refused, and reordering the profiles changes which one an id names.
    for (int i = 0; i < profiles.size(); ++i)
        insertProfile(profiles.at(i), i + 1);
    return true;
}

void TzProfileDB::insertGroup(const QDomElement &element)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("INSERT INTO profile_group  (id, name, description, icon) "
                                 "VALUES (:id, :name, :description, :icon)"));
    // Unlike a profile, a group brings its own id in the file.
    query.bindValue(QStringLiteral(":id"), childInt(element, QStringLiteral("GroupId")));
    query.bindValue(QStringLiteral(":name"), TzXmlFile::childText(element, QStringLiteral("GroupName")));
    query.bindValue(QStringLiteral(":description"), TzXmlFile::childText(element, QStringLiteral("GroupDescription")));
    query.bindValue(QStringLiteral(":icon"), TzXmlFile::childText(element, QStringLiteral("GroupIcon")));
    // A row the schema refuses (a repeated id, say) is left out; the rest of
    // the catalogue still goes in.
    query.exec();
}

void TzProfileDB::insertProfile(const QDomElement &element, int profileID)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral(
        "INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
        "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, "
        "sample_rate, channel, audio_bitrate, extra_param, video_codecs, resolutions, frame_rates, video_bitrates, "
        "audio_codecs, sample_rates, channels, audio_bitrates) VALUES (:id, :name, :description, :icon, :icon_large, "
        ":format_ext,:format_name, :audio_format, :video_codec_name, :width, :height, :keep_ori_frame_rate,"
        ":frame_rate, :video_bitrate, :audio_codec_name, :sample_rate, :channel, :audio_bitrate, :extra_param, "
        ":video_codecs, :resolutions, :frame_rates, :video_bitrates, :audio_codecs, :sample_rates, :channels, "
        ":audio_bitrates)"));

    query.bindValue(QStringLiteral(":id"), profileID);
    // Binding goes by name, so the table need not follow the order of the statement. The entry for
    // width, say, reads the child "Width" as a number and binds it to ":width".
    for (const ProfileField &field : profileFields()) {
        const QString tagName = QLatin1String(field.element);
        const QString placeholder = QLatin1Char(':') + QLatin1String(field.column);
        if (field.isInteger)
            query.bindValue(placeholder, childInt(element, tagName));
        else
            query.bindValue(placeholder, TzXmlFile::childText(element, tagName));
    }
    // As in insertGroup, a refused row is left out without stopping the import.
    query.exec();
}
