#include "tzprofiledb_p.h"

#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString &connectionName()
{
    static const QString name = QStringLiteral("Profile");
    return name;
}

// The catalogue keeps profiles and groups for several operating systems; a
// row is ours when it is unrestricted or allows the first system.
bool isForThisSystem(int osRestraint)
{
    return osRestraint == 0 || (osRestraint & 1) != 0;
}

QString joinIDs(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QStringLiteral(", "));
}

// Many profiles share the same codec names and choice lists; handing out one
// shared copy of each distinct text keeps a large catalogue small in memory.
class TextPool
{
public:
    QString shared(const QString &text)
    {
        if (text.isEmpty())
            return {};
        auto it = m_texts.constFind(text);
        if (it == m_texts.constEnd())
            it = m_texts.insert(text, text);
        return it.value();
    }

private:
    QHash<QString, QString> m_texts;
};

// Loading an icon costs a file-system check even when the pixmap is cached,
// and a catalogue names the same few icon files for thousands of profiles:
// every profile starts as a copy of a blank profile that loaded its two icons
// (the copy takes the icons and nothing else that the loader does not set).
class IconSources
{
public:
    explicit IconSources(const QString &iconFolder)
        : m_iconFolder(iconFolder)
    {
    }

    const TzProfileItem *source(const QString &iconFile, const QString &iconLargeFile)
    {
        const QPair<QString, QString> key(iconFile, iconLargeFile);
        auto it = m_sources.constFind(key);
        if (it == m_sources.constEnd()) {
            auto *blank = new TzProfileItem(&m_owner);
            const QString slash = QStringLiteral("/");
            blank->setIcon(m_iconFolder + slash + iconFile);
            blank->setIconLarge(m_iconFolder + slash + iconLargeFile);
            it = m_sources.insert(key, blank);
        }
        return it.value();
    }

private:
    QString m_iconFolder;
    QObject m_owner;
    QHash<QPair<QString, QString>, const TzProfileItem *> m_sources; // owned by m_owner
};

struct Link
{
    int groupID = 0;
    int profileID = 0;
    int sequence = 0;
};

} // namespace

TzProfileDB::TzProfileDB() = default;

TzProfileDB::~TzProfileDB()
{
    closeDatabase();
}

bool TzProfileDB::openDatabase(const QString &dbPath)
{
    // Qt warns when a connection is replaced or removed while a handle to it
    // is still alive, so ours is released before the name is registered anew.
    closeDatabase();
    if (QSqlDatabase::contains(connectionName()))
        QSqlDatabase::removeDatabase(connectionName());

    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    m_database.setDatabaseName(dbPath);
    m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open())
        return false;

    // SQLite opens any file lazily; only reading shows whether it is a
    // database at all.
    bool isDatabase = false;
    {
        QSqlQuery probe(m_database);
        probe.setForwardOnly(true);
        isDatabase = probe.exec(QStringLiteral("select count(*) from sqlite_master")) && probe.next();
    }
    if (!isDatabase) {
        closeDatabase();
        return false;
    }
    return true;
}

void TzProfileDB::closeDatabase()
{
    if (m_database.isOpen())
        m_database.close();
    m_database = QSqlDatabase();
}

bool TzProfileDB::loadProfiles(const QString &dbPath, int setID, const QString &iconFolder, TzProfileModel *model)
{
    m_groupIDs.clear();
    m_iconFolder = iconFolder;
    m_model = model;
    m_setID = setID;
    if (!m_model || !openDatabase(dbPath))
        return false;

    bool loaded = loadGroups();
    if (loaded)
        loaded = loadItems();
    closeDatabase();
    return loaded;
}

bool TzProfileDB::loadGroups()
{
    QSet<int> visibleIDs;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, visible from profile_set_group_inclusive where set_id=%1 order by sequence")
                       .arg(m_setID));
        while (query.next()) {
            // Re-formatted from the number: the id texts go into later queries.
            const int groupID = query.value(0).toInt();
            m_groupIDs.append(QString::number(groupID));
            if (query.value(1).toInt() != 0)
                visibleIDs.insert(groupID);
        }
    }

    const QString slash = QStringLiteral("/");
    const QString allName = QStringLiteral("All Profiles");
    const QString recentName = QStringLiteral("Recent Used");
    const QString userName = QStringLiteral("User Defined");
    for (const QString &groupID : qAsConst(m_groupIDs)) {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group where id=(%1)")
                       .arg(groupID));
        while (query.next()) {
            if (!isForThisSystem(query.value(4).toInt()))
                continue;
            const int id = query.value(0).toInt();
            const QString name = query.value(1).toString();
            TzProfileGroup *group = nullptr;
            if (name == allName)
                group = new TzProfileAllGroup(id, name, m_model);
            else if (name == recentName)
                group = new TzProfileRecentGroup(id, name, m_model);
            else if (name == userName)
                group = new TzProfileUserGroup(id, name, m_model);
            else
                group = new TzProfileGroup(id, name, m_model);
            group->setModel(m_model);
            group->setIcon(m_iconFolder + slash + query.value(3).toString());
            group->setNativeDescription(query.value(2).toString());
            group->setFlags(query.value(5).toInt());
            m_model->appendCachedGroup(group);
            if (visibleIDs.contains(id))
                m_model->m_rootGroup->appendGroup(group, 0);
        }
    }

    const QString idList = m_groupIDs.join(QStringLiteral(", "));
    QHash<int, TzProfileGroup *> groups;
    for (TzProfileGroup *group : qAsConst(m_model->m_cachedGroups)) {
        if (!groups.contains(group->groupID()))
            groups.insert(group->groupID(), group);
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select parent_id, child_id, sequence from profile_group_group where parent_id in (%1) and child_id in (%2) order by sequence")
                   .arg(idList, idList));
    while (query.next()) {
        TzProfileGroup *parent = groups.value(query.value(0).toInt());
        TzProfileGroup *child = groups.value(query.value(1).toInt());
        if (parent && child)
            parent->appendGroup(child, query.value(2).toInt());
    }
    return true;
}

bool TzProfileDB::loadItems()
{
    const QString groupList = m_groupIDs.join(QStringLiteral(", "));

    QList<Link> links;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, item_id, sequence from profile_group_item where group_id in (%1) order by sequence")
                       .arg(groupList));
        while (query.next())
            links.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    }

    QSet<QPair<int, int>> excluded;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(m_setID));
        while (query.next())
            excluded.insert(qMakePair(query.value(0).toInt(), query.value(1).toInt()));
    }

    QList<Link> remaining;
    remaining.reserve(links.size());
    QList<int> profileIDs;
    QSet<int> seenIDs;
    for (const Link &link : qAsConst(links)) {
        if (excluded.contains(qMakePair(link.groupID, link.profileID)))
            continue;
        remaining.append(link);
        if (!seenIDs.contains(link.profileID)) {
            seenIDs.insert(link.profileID);
            profileIDs.append(link.profileID);
        }
    }
    links.clear();

    TextPool pool;
    IconSources iconSources(m_iconFolder);
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
                                  "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
                                  "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, "
                                  "resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
                                  "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags "
                                  "from profile_item where id in (%1)")
                       .arg(joinIDs(profileIDs)));
        while (query.next()) {
            if (!isForThisSystem(query.value(27).toInt()))
                continue;
            const QString iconFile = pool.shared(query.value(3).toString());
            const QString iconLargeFile = pool.shared(query.value(4).toString());
            auto *item = new TzProfileItem(iconSources.source(iconFile, iconLargeFile), m_model);
            item->setModel(m_model);
            item->setProfileID(query.value(0).toInt());
            item->setNativeName(query.value(1).toString().trimmed());
            item->iconFile = iconFile;
            item->iconLargeFile = iconLargeFile;
            item->setNativeDescription(query.value(2).toString().trimmed());
            item->setFlags(query.value(31).toInt());
            item->formatExt = pool.shared(query.value(5).toString());
            item->formatName = pool.shared(query.value(6).toString());
            item->audioFormat = query.value(7).toInt();
            item->videoCodecName = pool.shared(query.value(8).toString());
            item->width = query.value(9).toInt();
            item->height = query.value(10).toInt();
            item->keepOriFrameRate = query.value(11).toInt();
            item->frameRate = query.value(12).toInt();
            item->videoBitRate = query.value(13).toInt();
            item->audioCodecName = pool.shared(query.value(14).toString());
            item->sampleRate = query.value(15).toInt();
            item->channel = query.value(16).toInt();
            item->audioBitRate = query.value(17).toInt();
            item->extraParam = pool.shared(query.value(18).toString());
            item->videoCodecs = pool.shared(query.value(19).toString());
            item->resolutions = pool.shared(query.value(20).toString());
            item->frameRates = pool.shared(query.value(21).toString());
            item->videoBitRates = pool.shared(query.value(22).toString());
            item->audioCodecs = pool.shared(query.value(23).toString());
            item->sampleRates = pool.shared(query.value(24).toString());
            item->channels = pool.shared(query.value(25).toString());
            item->audioBitRates = pool.shared(query.value(26).toString());
            item->output3D = query.value(28).toInt();
            item->depth3D = query.value(29).toInt();
            item->switchLR3D = query.value(30).toInt() == 1;
            m_model->appendCachedItem(item);
        }
    }

    // The model's lookups walk its caches and answer with the first match; the
    // same answers from hashes keep large catalogues linear.
    QHash<int, TzProfileGroup *> groups;
    for (TzProfileGroup *group : qAsConst(m_model->m_cachedGroups)) {
        if (!groups.contains(group->groupID()))
            groups.insert(group->groupID(), group);
    }
    QHash<int, TzProfileItem *> profiles;
    for (TzProfileItem *item : qAsConst(m_model->m_cachedItems)) {
        if (!profiles.contains(item->profileID()))
            profiles.insert(item->profileID(), item);
    }
    for (const Link &link : qAsConst(remaining)) {
        TzProfileGroup *group = groups.value(link.groupID);
        TzProfileItem *item = profiles.value(link.profileID);
        if (group && item)
            group->appendItem(item, link.sequence);
    }
    return true;
}
