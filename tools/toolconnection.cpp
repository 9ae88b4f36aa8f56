/*
 * Opens a catalogue database and turns each reason for failure into one message that names the
 * path. Once open, hasTables() tests the schema by running queries that return no rows, and
 * firstColumn() reads simple lists from a connection. open() and hasTables() leave their message
 * in the same string, so errorString() describes the latest failure and should be read right after
 * a false return.
 */
#include "toolconnection.h"

#include <QSqlQuery>
#include <QVariant>

ToolConnection::ToolConnection() = default;

ToolConnection::~ToolConnection() = default;

bool ToolConnection::open(const QString &dbPath, Mode mode)
{
    // Drops the message of an earlier attempt, so a successful open leaves none behind.
    m_errorString.clear();
    if (m_catalogue.open(dbPath, mode == Create ? TzProfileDB::Create : TzProfileDB::ReadOnly))
        return true;
    switch (m_catalogue.openError()) {
    case TzProfileDB::NoSuchFile:
        m_errorString = tr("%1: no such file").arg(dbPath);
        break;
    case TzProfileDB::NotAFile:
        m_errorString = tr("%1: not a file").arg(dbPath);
        break;
    case TzProfileDB::FileExists:
        m_errorString = tr("%1 already exists").arg(dbPath);
        break;
    case TzProfileDB::NotADatabase:
        m_errorString = tr("%1: not an SQLite database").arg(dbPath);
        break;
    case TzProfileDB::NotPlainTables:
        m_errorString = tr("%1: refused: a catalogue table is a view, a virtual table or has computed columns or "
                           "triggers")
                            .arg(dbPath);
        break;
    // NoError shares this branch so that a failed open still gets a message, with the driver's own
    // text as the detail.
    case TzProfileDB::NoError:
    case TzProfileDB::CannotOpen:
        // Both values go into one arg() call, so a path that itself contains %2 is not filled in
        // with the driver's text.
        m_errorString = tr("%1: cannot open: %2").arg(dbPath, m_catalogue.driverError());
        break;
    }
    return false;
}

void ToolConnection::close()
{
    m_catalogue.closeDatabase();
}

// Our own fixed names, never user input. Brackets, as SQLite reads a
// double-quoted name that is no column as a text.
bool ToolConnection::selects(const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(QLatin1Char('[') + column + QLatin1Char(']'));
    QSqlQuery query(m_catalogue.database());
    query.setForwardOnly(true);
    // The condition 0 matches no row, yet SQLite must still resolve the table and every column to
    // prepare the statement.
    return query.exec(QStringLiteral("select %1 from %2 where 0").arg(quoted.join(QStringLiteral(", ")), table));
}

bool ToolConnection::hasTables(const TableList &tables)
{
    const QString dbPath = m_catalogue.database().databaseName();
    for (const auto &table : tables) {
        // One query covers a sound table; the slower search below runs only to find what to
        // report.
        if (selects(table.first, table.second))
            continue;
        if (!m_catalogue.database().tables().contains(table.first)) {
            m_errorString = tr("%1: not a catalogue: table %2 is missing").arg(dbPath, table.first);
            return false;
        }
        // With sequence missing from profile_group_item, group_id and item_id pass and the third
        // query names sequence.
        for (const QString &column : table.second) {
            if (!selects(table.first, {column})) {
                m_errorString = tr("%1: not a catalogue: table %2 lacks the column %3").arg(dbPath, table.first, column);
                return false;
            }
        }
        // Reached when the table is listed and each column can be selected alone, but not all
        // together.
        m_errorString = tr("%1: not a catalogue: table %2 cannot be read").arg(dbPath, table.first);
        return false;
    }
    return true;
}

// The order matters for messages: with profile_group and profile_item both missing, profile_group
// is reported.
ToolConnection::TableList ToolConnection::profileTables()
{
    return {
        {QStringLiteral("profile_set_group_inclusive"),
         {QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("visible"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_group"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"),
          QStringLiteral("os_restraint"), QStringLiteral("flags")}},
        {QStringLiteral("profile_group_group"),
         {QStringLiteral("parent_id"), QStringLiteral("child_id"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_group_item"),
         {QStringLiteral("group_id"), QStringLiteral("item_id"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_set_item_exclusive"),
         {QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("item_id")}},
        {QStringLiteral("profile_item"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("os_restraint")}},
    };
}

QStringList ToolConnection::firstColumn(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    QStringList values;
    // A query that fails to start gives the same empty list as one without rows.
    if (query.exec(sql)) {
        while (query.next())
            values.append(query.value(0).toString());
    }
    return values;
}

QSqlDatabase ToolConnection::database() const
{
    return m_catalogue.database();
}

QString ToolConnection::errorString() const
{
    return m_errorString;
}
