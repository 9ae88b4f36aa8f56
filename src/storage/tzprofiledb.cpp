#include "tzprofiledb_p.h"

#include "tzprofilefields_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The object whose connection holds the process-wide connection name now:
// it is closed before the name is registered anew.
TzProfileDB *connectionHolder = nullptr;

// Reading even a million links takes some ten million steps of SQLite's
// virtual machine; a statement that runs five times longer is not reading a
// catalogue and is stopped (after a second or two).
constexpr int ProgressInterval = 1000;
constexpr qint64 StatementRounds = 50000;

// A catalogue that another program holds locked is given up after this,
// rather than after the driver's five seconds for every statement.
constexpr int BusyTimeout = 250;

int startStatement(unsigned, void *context, void *, void *)
{
    *static_cast<qint64 *>(context) = StatementRounds;
    return 0;
}

int continueStatement(void *context)
{
    qint64 &roundsLeft = *static_cast<qint64 *>(context);
    return --roundsLeft < 0 ? 1 : 0;
}

// The driver's connection handle, when it belongs to the SQLite library we
// are linked with; a driver with its own copy of SQLite is left alone.
sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return nullptr;
    QSqlQuery version(database);
    if (!version.exec(QStringLiteral("select sqlite_version()")) || !version.next()
        || version.value(0).toString() != QLatin1String(sqlite3_libversion()))
        return nullptr;
    return connection;
}

// A catalogue in write-ahead-log mode whose log is gone holds all of its
// content in the file itself. SQLite would still create an empty log and its
// index next to it in order to read it, and fail where it may not, in a
// read-only folder. Such a file is read from a copy in memory instead, as the
// rollback-journal database it then is. Files too large to copy are left to
// SQLite.
constexpr qint64 MaxMemoryCopy = 128 * 1024 * 1024;

void readLoglessLogModeFromMemory(sqlite3 *handle, const QString &dbPath)
{
    if (QFileInfo::exists(dbPath + QStringLiteral("-wal")))
        return;
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxMemoryCopy)
        return;
    // Offsets 18 and 19 of the header: the versions that say "write-ahead
    // log". SQLite reads a shorter file as if padded with zeros.
    const QByteArray header = file.peek(100);
    if (header.size() < 20 || !header.startsWith(QByteArray("SQLite format 3\0", 16)) || header.at(19) != 2)
        return;
    const qint64 size = file.size();
    auto *image = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(size)));
    if (!image)
        return;
    if (file.read(reinterpret_cast<char *>(image), size) != size) {
        sqlite3_free(image);
        return;
    }
    image[18] = 1;
    image[19] = 1;
    // Frees the image on failure as well.
    sqlite3_deserialize(handle, "main", image, size, size,
                        SQLITE_DESERIALIZE_READONLY | SQLITE_DESERIALIZE_FREEONCLOSE);
}

// An id column read as an integer (text that is no number reads as 0). A
// number beyond 32 bits names nothing, rather than the node it would be cut
// down to: false.
bool readID(const QVariant &value, int &id)
{
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (isNumber && (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()))
        return false;
    id = isNumber ? int(number) : 0;
    return true;
}

// The rows of one statement. Read through SQLite itself when the driver's
// handle is ours, without the driver's QVariant for every column of every
// row; otherwise through the driver. Either way a column converts to the
// same integer or text as the driver's value would.
class CatalogueRows
{
    Q_DISABLE_COPY(CatalogueRows)

public:
    enum Parameter {
        NoParameter,
        // One integer parameter "?", bound by restart() before each pass.
        IntegerParameter,
    };

    CatalogueRows(const QSqlDatabase &database, sqlite3 *handle, const QString &sql, Parameter parameter = NoParameter)
        : m_query(database)
    {
        if (handle) {
            const QByteArray utf8 = sql.toUtf8();
            if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_statement, nullptr) != SQLITE_OK) {
                sqlite3_finalize(m_statement);
                m_statement = nullptr;
                m_failed = true;
            }
        } else {
            m_query.setForwardOnly(true);
            m_failed = parameter == IntegerParameter ? !m_query.prepare(sql) : !m_query.exec(sql);
        }
        m_done = m_failed || parameter == IntegerParameter;
    }

    void restart(qint64 parameter)
    {
        m_tooBig = false;
        if (m_failed)
            return;
        if (m_statement) {
            sqlite3_reset(m_statement);
            sqlite3_bind_int64(m_statement, 1, parameter);
            m_done = false;
        } else {
            m_query.bindValue(0, parameter);
            m_done = !m_query.exec();
        }
    }

    ~CatalogueRows() { sqlite3_finalize(m_statement); }

    bool next()
    {
        if (m_done)
            return false;
        if (m_statement) {
            const int status = sqlite3_step(m_statement);
            m_done = status != SQLITE_ROW;
            m_tooBig = status == SQLITE_TOOBIG;
            m_complete = status == SQLITE_DONE;
        } else {
            m_done = !m_query.next();
            m_tooBig = m_done && m_query.lastError().nativeErrorCode() == QLatin1String("18"); // SQLITE_TOOBIG
        }
        return !m_done;
    }

    // Whether the statement stopped at a value beyond the length limit.
    bool stoppedAtOversizedValue() const { return m_tooBig; }

    // Whether SQLite went through every row (not through the driver).
    bool readToTheEnd() const { return m_complete; }

    // Whether the column holds an integer as SQLite stores it; false through
    // the driver, which tells no storage classes apart.
    bool holdsInteger(int column) const
    {
        return m_statement && sqlite3_column_type(m_statement, column) == SQLITE_INTEGER;
    }

    // The full 64-bit value of a column that holdsInteger().
    qint64 integer64(int column) const { return sqlite3_column_int64(m_statement, column); }

    // The stored UTF-8 of a text column, valid until the next row; false
    // through the driver or for a column that holds no text.
    bool utf8(int column, const char *&characters, int &size) const
    {
        if (!m_statement || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
            return false;
        characters = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        size = sqlite3_column_bytes(m_statement, column);
        return true;
    }

    int integer(int column) const
    {
        if (m_statement) {
            switch (sqlite3_column_type(m_statement, column)) {
            case SQLITE_INTEGER:
                return sqlite3_column_int(m_statement, column);
            case SQLITE_NULL:
                return 0;
            default:
                break;
            }
        }
        return value(column).toInt();
    }

    // A profile setting (TzProfileFields::settingNumber).
    int setting(int column) const
    {
        if (m_statement && sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
            return TzProfileFields::settingNumber(qint64(sqlite3_column_int64(m_statement, column)));
        return TzProfileFields::settingNumber(value(column));
    }

    QString text(int column) const
    {
        if (m_statement) {
            switch (sqlite3_column_type(m_statement, column)) {
            case SQLITE_TEXT:
                return textValue(column);
            case SQLITE_NULL:
                return QString();
            default:
                break;
            }
        }
        return value(column).toString();
    }

    // An id column read as an integer (text that is no number reads as 0).
    // A number beyond 32 bits names nothing, rather than the node it would
    // be cut down to: false.
    bool id(int column, int &id) const
    {
        if (m_statement && sqlite3_column_type(m_statement, column) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(m_statement, column);
            id = int(number);
            return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        }
        return readID(value(column), id);
    }

private:
    QString textValue(int column) const
    {
        const auto *characters = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(characters, sqlite3_column_bytes(m_statement, column));
    }

    // The value as the driver builds it.
    QVariant value(int column) const
    {
        if (!m_statement)
            return m_query.value(column);
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column));
        case SQLITE_NULL:
            return QString();
        default:
            return textValue(column);
        }
    }

    QSqlQuery m_query;
    sqlite3_stmt *m_statement = nullptr;
    bool m_failed = false;
    bool m_done = false;
    bool m_tooBig = false;
    bool m_complete = false;
};

QString joinIDs(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QStringLiteral(", "));
}

// Whether every statement on the table meets the rows of one value of
// groupColumn in row order, however it filters or sorts on the columns (given
// quoted, as "'a', 'b'"): a table with row ids where no index holds any of
// them, but for an index of groupColumn alone, whose entries keep row order
// within each value. Without a groupColumn (""), whole statements meet the
// rows in row order. False when SQLite cannot tell (an older version).
bool scansInRowOrder(const QSqlDatabase &database, sqlite3 *handle, const char *table, const char *columns,
                     const char *groupColumn)
{
    CatalogueRows rows(database, handle,
                       QStringLiteral("select (select count(*) from pragma_table_list('%1') where schema = 'main'"
                                      " and type = 'table' and wr = 0) = 1 and not exists (select 1 from"
                                      " pragma_index_list('%1') as l where exists (select 1 from"
                                      " pragma_index_info(l.name) as i where i.name collate nocase in (%2))"
                                      " and not ((select count(*) from pragma_index_info(l.name)) = 1 and"
                                      " (select i.name from pragma_index_info(l.name) as i) = '%3' collate nocase))")
                           .arg(QLatin1String(table), QLatin1String(columns), QLatin1String(groupColumn)));
    return rows.next() && rows.holdsInteger(0) && rows.integer64(0) == 1;
}

// Many profiles share the same codec names and choice lists; handing out one
// shared copy of each distinct text keeps a large catalogue small in memory.
// A text seen before is found by its stored bytes, without decoding it again;
// most often it is the one the column held in the row before.
class TextPool
{
public:
    QString shared(const CatalogueRows &rows, int column)
    {
        const char *characters = nullptr;
        int size = 0;
        if (!rows.utf8(column, characters, size))
            return shared(rows.text(column));
        if (size == 0)
            return {};
        if (size_t(column) >= m_last.size())
            m_last.resize(size_t(column) + 1);
        Recent &last = m_last[size_t(column)];
        if (last.bytes.size() != size || std::memcmp(last.bytes.constData(), characters, size_t(size)) != 0) {
            const QByteArray bytes = QByteArray::fromRawData(characters, size);
            auto it = m_byUtf8.constFind(bytes);
            if (it == m_byUtf8.constEnd())
                it = m_byUtf8.insert(QByteArray(characters, size), QString::fromUtf8(characters, size));
            last = {it.key(), it.value()};
        }
        return last.text;
    }

private:
    QString shared(const QString &text)
    {
        if (text.isEmpty())
            return {};
        auto it = m_texts.constFind(text);
        if (it == m_texts.constEnd())
            it = m_texts.insert(text, text);
        return it.value();
    }

    struct Recent
    {
        QByteArray bytes;
        QString text;
    };
    QHash<QByteArray, QString> m_byUtf8;
    std::vector<Recent> m_last; // by column
    QHash<QString, QString> m_texts;
};

// A catalogue names the same few icon files for thousands of profiles: every
// profile starts as a copy of a blank profile that was given its two icons,
// so that all profiles of one file share one decoding and one file-system
// check (the copy takes the icons and nothing else that the loader does not
// set).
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

QHash<int, TzProfileGroup *> firstGroupByID(const QList<TzProfileGroup *> &cachedGroups)
{
    QHash<int, TzProfileGroup *> groups;
    for (TzProfileGroup *group : cachedGroups) {
        if (!groups.contains(group->groupID()))
            groups.insert(group->groupID(), group);
    }
    return groups;
}

} // namespace

TzProfileDB::TzProfileDB() = default;

TzProfileDB::~TzProfileDB()
{
    closeDatabase();
}

bool TzProfileDB::isForThisSystem(int osRestraint)
{
    return osRestraint == 0 || (osRestraint & 1) != 0;
}

QString TzProfileDB::connectionName()
{
    return QStringLiteral("Profile");
}

bool TzProfileDB::openDatabase(const QString &dbPath)
{
    return open(dbPath, ReadOnly);
}

bool TzProfileDB::open(const QString &dbPath, OpenMode mode)
{
    closeDatabase();
    m_openError = NoError;
    m_driverError.clear();
    const QFileInfo info(dbPath);
    if (mode == Create) {
        if (info.exists() || info.isSymLink())
            m_openError = FileExists;
    } else if (!info.exists()) {
        m_openError = NoSuchFile;
    } else if (!info.isFile()) {
        // An import must never conjure up an empty database file where none
        // was: the driver creates a missing file when it may write.
        m_openError = NotAFile;
    }
    if (m_openError != NoError || !openOwnConnection(dbPath, mode)) {
        if (m_openError == NoError)
            m_openError = CannotOpen;
        closeDatabase();
        return false;
    }
    m_handle = sqliteHandle(m_database);
    return true;
}

bool TzProfileDB::openOwnConnection(const QString &dbPath, OpenMode mode)
{
    // Qt warns when a connection is replaced or removed while a handle to it
    // is still alive, so every handle is released before the name is
    // registered anew.
    if (connectionHolder)
        connectionHolder->closeDatabase();
    if (QSqlDatabase::contains(connectionName()))
        QSqlDatabase::removeDatabase(connectionName());

    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    m_database.setDatabaseName(dbPath);
    m_readOnly = mode == ReadOnly;
    if (m_readOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open()) {
        m_driverError = m_database.lastError().text();
        return false;
    }
    if (!guardConnection(m_readOnly))
        return false;
    if (m_readOnly) {
        // One read transaction: everything read through this connection sees
        // one state of the file, and a program writing it waits for us
        // instead of every statement waiting for it.
        m_database.transaction();
    }
    connectionHolder = this;
    return true;
}

bool TzProfileDB::guardConnection(bool readOnly)
{
    // Before anything reads the file.
    sqlite3 *handle = sqliteHandle(m_database);
    if (handle && readOnly)
        readLoglessLogModeFromMemory(handle, m_database.databaseName());
    {
        QSqlQuery pragma(m_database);
        // Views, triggers, defaults and checks of the file may call only
        // functions without side effects; damaged pages are caught before use.
        pragma.exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        pragma.exec(QStringLiteral("PRAGMA cell_size_check=ON"));
        if (readOnly)
            pragma.exec(QStringLiteral("PRAGMA query_only=ON"));
    }
    if (handle) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MaxValueLength);
        sqlite3_busy_timeout(handle, BusyTimeout);
        m_workLeft = StatementRounds;
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, startStatement, &m_workLeft);
        sqlite3_progress_handler(handle, ProgressInterval, continueStatement, &m_workLeft);
    }

    // SQLite opens any file lazily; only reading shows whether it is a
    // database at all.
    QSqlQuery probe(m_database);
    probe.setForwardOnly(true);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")) || !probe.next()) {
        m_openError = NotADatabase;
        return false;
    }

    // A catalogue is plain tables. A view, a virtual table or a computed
    // column in their place would run the file's own code on every read,
    // and a trigger on every write of the import: such a file is refused.
    // SQLite versions without these pragmas skip the check.
    if (probe.exec(QStringLiteral(
            "with catalogue(name) as (values ('profile_group'), ('profile_group_group'), ('profile_group_item'),"
            " ('profile_item'), ('profile_set_group_inclusive'), ('profile_set_item_exclusive'), ('input_set'),"
            " ('input_set_filter'), ('input_filter'))"
            " select (select count(*) from catalogue, pragma_table_list(catalogue.name) as t"
            "   where t.schema = 'main' and t.type <> 'table')"
            " + (select count(*) from catalogue, pragma_table_xinfo(catalogue.name) as c where c.hidden = 2)"
            " + (select count(*) from sqlite_master where type = 'trigger' and lower(tbl_name) in catalogue)"))
        && probe.next() && probe.value(0).toLongLong() != 0) {
        m_openError = NotPlainTables;
        return false;
    }

    // What the check cannot see, SQLite itself keeps from running.
    if (handle) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#endif
    }
    return true;
}

void TzProfileDB::closeDatabase()
{
    if (connectionHolder == this)
        connectionHolder = nullptr;
    if (m_database.isOpen()) {
        if (m_readOnly)
            m_database.rollback();
        m_database.close();
    }
    m_database = QSqlDatabase();
    m_handle = nullptr;
    m_exclusionsRead = false;
    m_exclusions.clear();
}

TzProfileDB::OpenError TzProfileDB::openError() const
{
    return m_openError;
}

QString TzProfileDB::driverError() const
{
    return m_driverError;
}

QSqlDatabase TzProfileDB::database() const
{
    return m_database;
}

bool TzProfileDB::loadProfiles(const QString &dbPath, int setID, const QString &iconFolder, TzProfileModel *model)
{
    m_groupIDs.clear();
    m_iconFolder = iconFolder;
    m_model = model;
    m_setID = setID;
    if (!m_model || !openDatabase(dbPath))
        return false;
    return loadGroups() && loadItems();
}

bool TzProfileDB::loadGroups()
{
    const QSet<int> visibleIDs = readVisibleGroupIDs();
    createGroups(visibleIDs);
    linkGroups();
    return true;
}

// Fills the set's group ids and answers which of them are top-level groups.
QSet<int> TzProfileDB::readVisibleGroupIDs()
{
    CatalogueRows rows(m_database, m_handle,
                       QStringLiteral("select group_id, visible from profile_set_group_inclusive where set_id=%1 order by sequence")
                           .arg(m_setID));
    QSet<int> visibleIDs;
    QSet<int> listedIDs;
    while (rows.next()) {
        // Re-formatted from the number: the id texts go into later queries.
        // A group listed twice is loaded once.
        int groupID = 0;
        if (!rows.id(0, groupID))
            continue;
        if (rows.integer(1) != 0)
            visibleIDs.insert(groupID);
        if (listedIDs.contains(groupID))
            continue;
        listedIDs.insert(groupID);
        m_groupIDs.append(QString::number(groupID));
    }
    return visibleIDs;
}

namespace {

// One row of profile_group, read as the loader reads it.
struct GroupRow
{
    int id = 0;
    int osRestraint = 0;
    int flags = 0;
    QString name;
    QString description;
    QString icon;
};

const char GroupQuery[] = "select id, name, description, icon, os_restraint, flags from profile_group";

GroupRow groupRow(const CatalogueRows &rows)
{
    GroupRow row;
    row.id = rows.integer(0);
    row.name = rows.text(1);
    row.description = rows.text(2);
    row.icon = rows.text(3);
    row.osRestraint = rows.integer(4);
    row.flags = rows.integer(5);
    return row;
}

// The rows of "where id=(?)" for each group id in turn, from one plain scan:
// the rows of one id meet that statement in row order when no index but one
// of the id alone holds it. Compared as SQLite compares only while every id
// is stored as an integer; false otherwise, and when the scan stops early.
bool readGroupRowsInOneScan(const QSqlDatabase &database, sqlite3 *handle, const QStringList &groupIDs,
                            QVector<GroupRow> &found)
{
    if (!handle || !scansInRowOrder(database, handle, "profile_group", "'id'", "id"))
        return false;
    QHash<qint64, QVector<GroupRow>> byID;
    byID.reserve(groupIDs.size());
    for (const QString &groupID : groupIDs)
        byID.insert(groupID.toLongLong(), {});
    CatalogueRows rows(database, handle, QLatin1String(GroupQuery));
    while (rows.next()) {
        if (!rows.holdsInteger(0))
            return false;
        const auto wanted = byID.find(rows.integer64(0));
        if (wanted != byID.end())
            wanted->append(groupRow(rows));
    }
    if (!rows.readToTheEnd())
        return false;
    for (const QString &groupID : groupIDs)
        found += byID.value(groupID.toLongLong());
    return true;
}

QVector<GroupRow> readGroupRows(const QSqlDatabase &database, sqlite3 *handle, const QStringList &groupIDs)
{
    QVector<GroupRow> found;
    if (readGroupRowsInOneScan(database, handle, groupIDs, found))
        return found;
    // One statement for all groups, run once per group id.
    CatalogueRows rows(database, handle, QLatin1String(GroupQuery) + QLatin1String(" where id=(?)"),
                       CatalogueRows::IntegerParameter);
    for (const QString &groupID : groupIDs) {
        rows.restart(groupID.toLongLong());
        while (rows.next())
            found.append(groupRow(rows));
    }
    return found;
}

} // namespace

void TzProfileDB::createGroups(const QSet<int> &visibleIDs)
{
    const QString slash = QStringLiteral("/");
    // Ids are the model's keys: of two rows with one id only the first
    // becomes a group.
    QSet<int> createdIDs;
    const QVector<GroupRow> rows = readGroupRows(m_database, m_handle, m_groupIDs);
    for (const GroupRow &row : rows) {
        if (!isForThisSystem(row.osRestraint) || createdIDs.contains(row.id))
            continue;
        createdIDs.insert(row.id);
        TzProfileGroup *group = createGroup(row.id, row.name);
        group->setIcon(m_iconFolder + slash + row.icon);
        group->setNativeDescription(row.description);
        group->setFlags(row.flags);
        m_model->appendCachedGroup(group);
        // A top-level row whose id no model index can carry would have
        // no index; such a group can still be a sub-group.
        if (visibleIDs.contains(row.id) && TzProfileIDs::isAddressableGroupID(row.id))
            TzProfileModelInternals::rootGroup(m_model)->appendGroup(group, 0);
    }
}

TzProfileGroup *TzProfileDB::createGroup(int id, const QString &name)
{
    TzProfileGroup *group = nullptr;
    if (name == QLatin1String("All Profiles"))
        group = new TzProfileAllGroup(id, name, m_model);
    else if (name == QLatin1String("Recent Used"))
        group = new TzProfileRecentGroup(id, name, m_model);
    else if (name == QLatin1String("User Defined"))
        group = new TzProfileUserGroup(id, name, m_model);
    else
        group = new TzProfileGroup(id, name, m_model);
    group->setModel(m_model);
    return group;
}

void TzProfileDB::linkGroups()
{
    const QHash<int, TzProfileGroup *> groups = firstGroupByID(TzProfileModelInternals::cachedGroups(m_model));
    const QString idList = m_groupIDs.join(QStringLiteral(", "));
    CatalogueRows rows(m_database, m_handle,
                       QStringLiteral("select parent_id, child_id, sequence from profile_group_group where parent_id in (%1) and child_id in (%2) order by sequence")
                           .arg(idList, idList));
    while (rows.next()) {
        int parentID = 0;
        int childID = 0;
        if (!rows.id(0, parentID) || !rows.id(1, childID))
            continue;
        TzProfileGroup *parent = groups.value(parentID);
        TzProfileGroup *child = groups.value(childID);
        if (parent && child)
            parent->appendGroup(child, rows.integer(2));
    }
}

bool TzProfileDB::loadItems()
{
    QList<int> profileIDs;
    const QList<Link> links = remainingLinks(readLinks(), profileIDs);
    createProfiles(profileIDs);
    attachProfiles(links);
    return true;
}

QList<TzProfileDB::Link> TzProfileDB::readLinks()
{
    QList<Link> links;
    if (readLinksInOneScan(links))
        return links;
    CatalogueRows rows(m_database, m_handle,
                       QStringLiteral("select group_id, item_id, sequence from profile_group_item where group_id in (%1) order by sequence")
                           .arg(m_groupIDs.join(QStringLiteral(", "))));
    while (rows.next()) {
        Link link;
        if (rows.id(0, link.groupID) && rows.id(1, link.profileID)) {
            link.sequence = rows.integer(2);
            links.append(link);
        }
    }
    return links;
}

// The rows of "where group_id in (the set's groups) order by sequence", read
// without SQLite's search and sort: one plain scan, sorted here. Rows of equal
// sequence keep the order in which SQLite's sort met them, which for the rows
// of one group is row order when no index holds the sequence or the group id
// with other columns. Compared as SQLite compares only while the ids and
// sequences are stored as integers; false otherwise, and when the scan stops
// early.
bool TzProfileDB::readLinksInOneScan(QList<Link> &links)
{
    if (!m_handle || !scansInRowOrder(m_database, m_handle, "profile_group_item", "'group_id', 'sequence'", "group_id"))
        return false;
    QSet<qint64> setGroupIDs;
    setGroupIDs.reserve(m_groupIDs.size());
    for (const QString &groupID : qAsConst(m_groupIDs))
        setGroupIDs.insert(groupID.toLongLong());

    struct Found
    {
        qint64 sequence;
        Link link;
    };
    std::vector<Found> found;
    CatalogueRows rows(m_database, m_handle, QStringLiteral("select group_id, item_id, sequence from profile_group_item"));
    while (rows.next()) {
        if (!rows.holdsInteger(0))
            return false;
        const qint64 groupID = rows.integer64(0);
        if (!setGroupIDs.contains(groupID))
            continue;
        if (!rows.holdsInteger(2))
            return false;
        Link link;
        link.groupID = int(groupID);
        if (rows.id(1, link.profileID)) {
            // Cut down to 32 bits as the column's integer() would be.
            const qint64 sequence = rows.integer64(2);
            link.sequence = int(sequence);
            found.push_back({sequence, link});
        }
    }
    if (!rows.readToTheEnd())
        return false;
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.sequence < b.sequence; });
    links.reserve(qsizetype(found.size()));
    for (const Found &row : found)
        links.append(row.link);
    return true;
}

const TzProfileDB::Exclusions &TzProfileDB::exclusions(int setID)
{
    if (m_exclusionsRead && m_exclusionsSetID == setID)
        return m_exclusions;
    m_exclusions.clear();
    m_exclusionsRead = true;
    m_exclusionsSetID = setID;
    CatalogueRows rows(m_database, m_handle,
                       QStringLiteral("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(setID));
    while (rows.next()) {
        int groupID = 0;
        int profileID = 0;
        if (rows.id(0, groupID) && rows.id(1, profileID))
            m_exclusions[groupID].insert(profileID);
    }
    return m_exclusions;
}

QSet<int> TzProfileDB::excludedProfileIDs(int setID, int groupID)
{
    if (!m_database.isOpen())
        return {};
    return exclusions(setID).value(groupID);
}

// The links that the set does not exclude, and the distinct profiles they
// name, in link order.
QList<TzProfileDB::Link> TzProfileDB::remainingLinks(const QList<Link> &links, QList<int> &profileIDs)
{
    const Exclusions &excluded = exclusions(m_setID);
    QList<Link> remaining;
    remaining.reserve(links.size());
    QVector<bool> seenIDs(TzProfileIDs::MaxProfileID + 1, false);
    for (const Link &link : links) {
        // A profile that no model index can carry is not loaded at all.
        if (!TzProfileIDs::isAddressableProfileID(link.profileID))
            continue;
        const auto group = excluded.constFind(link.groupID);
        if (group != excluded.constEnd() && group->contains(link.profileID))
            continue;
        remaining.append(link);
        if (!seenIDs.at(link.profileID)) {
            seenIDs[link.profileID] = true;
            profileIDs.append(link.profileID);
        }
    }
    return remaining;
}

namespace {

const char ProfileColumns[] =
    "id, name, description, icon, icon_large, format_ext, format_name, audio_format, video_codec_name, width, "
    "height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
    "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
    "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags";

// Builds profiles from rows of ProfileColumns; shares equal texts and icons.
class ProfileFactory
{
public:
    ProfileFactory(TzProfileModel *model, const QString &iconFolder)
        : m_model(model)
        , m_iconSources(iconFolder)
    {
    }

    // Null for a row of another system or with an id no index can carry.
    TzProfileItem *create(const CatalogueRows &row)
    {
        int profileID = 0;
        if (!TzProfileDB::isForThisSystem(row.integer(27)) || !row.id(0, profileID) || !TzProfileIDs::isAddressableProfileID(profileID))
            return nullptr;
        const QString iconFile = m_pool.shared(row, 3);
        const QString iconLargeFile = m_pool.shared(row, 4);
        auto *item = new TzProfileItem(m_iconSources.source(iconFile, iconLargeFile), m_model);
        item->setModel(m_model);
        item->setProfileID(profileID);
        item->setNativeName(row.text(1).trimmed());
        item->iconFile = iconFile;
        item->iconLargeFile = iconLargeFile;
        item->setNativeDescription(row.text(2).trimmed());
        item->setFlags(row.integer(31));
        item->formatExt = m_pool.shared(row, 5);
        item->formatName = m_pool.shared(row, 6);
        item->audioFormat = row.integer(7);
        item->videoCodecName = m_pool.shared(row, 8);
        item->width = row.setting(9);
        item->height = row.setting(10);
        item->keepOriFrameRate = row.integer(11);
        item->frameRate = row.setting(12);
        item->videoBitRate = row.setting(13);
        item->audioCodecName = m_pool.shared(row, 14);
        item->sampleRate = row.setting(15);
        item->channel = row.setting(16);
        item->audioBitRate = row.setting(17);
        item->extraParam = m_pool.shared(row, 18);
        item->videoCodecs = m_pool.shared(row, 19);
        item->resolutions = m_pool.shared(row, 20);
        item->frameRates = m_pool.shared(row, 21);
        item->videoBitRates = m_pool.shared(row, 22);
        item->audioCodecs = m_pool.shared(row, 23);
        item->sampleRates = m_pool.shared(row, 24);
        item->channels = m_pool.shared(row, 25);
        item->audioBitRates = m_pool.shared(row, 26);
        item->output3D = row.integer(28);
        item->depth3D = row.integer(29);
        item->switchLR3D = row.integer(30) == 1;
        return item;
    }

private:
    TzProfileModel *m_model;
    TextPool m_pool;
    IconSources m_iconSources;
};

// False when the rows cannot be told apart (a table without row ids).
bool readProfilesRowByRow(const QSqlDatabase &database, sqlite3 *handle, ProfileFactory &factory,
                          const QString &idList, QList<TzProfileItem *> &created)
{
    QList<qint64> rowIDs;
    {
        CatalogueRows rows(database, handle, QStringLiteral("select rowid from profile_item where id in (%1)").arg(idList));
        while (rows.next())
            rowIDs.append(rows.text(0).toLongLong());
        if (rows.stoppedAtOversizedValue())
            return false;
    }
    if (rowIDs.isEmpty())
        return false;
    for (qint64 rowID : qAsConst(rowIDs)) {
        CatalogueRows row(database, handle,
                          QStringLiteral("select %1 from profile_item where rowid=%2").arg(QLatin1String(ProfileColumns)).arg(rowID));
        if (row.next()) {
            if (TzProfileItem *item = factory.create(row))
                created.append(item);
        }
    }
    return true;
}

// The profiles of "where id in (profileIDs)" in its order, without SQLite's
// search: one plain scan that meets the rows in row order, as that statement
// does when no index holds the id. Compared as SQLite compares only while
// every id is stored as an integer; false otherwise, and when the scan stops
// early for another reason than an oversized value.
bool createProfilesInOneScan(const QSqlDatabase &database, sqlite3 *handle, ProfileFactory &factory,
                             const QList<int> &profileIDs, QList<TzProfileItem *> &created, bool &oversized)
{
    if (!handle || !scansInRowOrder(database, handle, "profile_item", "'id'", ""))
        return false;
    // Every id here is one a model index can carry.
    QVector<bool> linked(TzProfileIDs::MaxProfileID + 1, false);
    for (int profileID : profileIDs)
        linked[profileID] = true;
    CatalogueRows rows(database, handle, QStringLiteral("select %1 from profile_item").arg(QLatin1String(ProfileColumns)));
    bool comparable = true;
    while (comparable && rows.next()) {
        comparable = rows.holdsInteger(0);
        const qint64 profileID = rows.integer64(0);
        if (!comparable || profileID < 0 || profileID >= linked.size() || !linked.at(int(profileID)))
            continue;
        if (TzProfileItem *item = factory.create(rows))
            created.append(item);
    }
    oversized = rows.stoppedAtOversizedValue();
    if (comparable && (oversized || rows.readToTheEnd()))
        return true;
    qDeleteAll(created);
    created.clear();
    return false;
}

} // namespace

void TzProfileDB::createProfiles(const QList<int> &profileIDs)
{
    ProfileFactory factory(m_model, m_iconFolder);
    sqlite3 *handle = m_handle;
    QList<TzProfileItem *> created;
    bool oversized = false;
    if (!createProfilesInOneScan(m_database, handle, factory, profileIDs, created, oversized)) {
        CatalogueRows rows(m_database, handle,
                           QStringLiteral("select %1 from profile_item where id in (%2)")
                               .arg(QLatin1String(ProfileColumns), joinIDs(profileIDs)));
        while (rows.next()) {
            if (TzProfileItem *item = factory.create(rows))
                created.append(item);
        }
        oversized = rows.stoppedAtOversizedValue();
    }
    // A value beyond the length limit ends the whole statement. The rows are
    // then read one at a time, in the same order, and only the rows that
    // cannot be read are left out.
    if (oversized) {
        QList<TzProfileItem *> rowByRow;
        if (readProfilesRowByRow(m_database, handle, factory, joinIDs(profileIDs), rowByRow)) {
            qDeleteAll(created);
            created = rowByRow;
        }
    }
    for (TzProfileItem *item : qAsConst(created))
        m_model->appendCachedItem(item);
}

void TzProfileDB::attachProfiles(const QList<Link> &links)
{
    // The model's lookups walk its caches and answer with the first match; the
    // same answers from a hash and a table keep large catalogues linear. Every
    // link names a profile id that a model index can carry.
    const QHash<int, TzProfileGroup *> groups = firstGroupByID(TzProfileModelInternals::cachedGroups(m_model));
    QVector<TzProfileItem *> profiles(TzProfileIDs::MaxProfileID + 1, nullptr);
    for (TzProfileItem *item : TzProfileModelInternals::cachedItems(m_model)) {
        const int profileID = item->profileID();
        if (TzProfileIDs::isAddressableProfileID(profileID) && !profiles.at(profileID))
            profiles[profileID] = item;
    }
    for (const Link &link : links) {
        TzProfileGroup *group = groups.value(link.groupID);
        TzProfileItem *item = profiles.at(link.profileID);
        if (group && item)
            group->appendItem(item, link.sequence);
    }
}
