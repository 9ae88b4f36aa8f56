#include "toolconnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

ToolConnection::ToolConnection(const QString &connectionName)
    : m_connectionName(connectionName)
{
}

ToolConnection::~ToolConnection()
{
    close();
}

bool ToolConnection::open(const QString &dbPath, Mode mode)
{
    close();
    m_errorString.clear();
    const QFileInfo info(dbPath);
    if (mode == ReadOnly && !info.exists()) {
        m_errorString = tr("%1: no such file").arg(dbPath);
        return false;
    }
    if (mode == ReadOnly && !info.isFile()) {
        m_errorString = tr("%1: not a file").arg(dbPath);
        return false;
    }

    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(dbPath);
    if (mode == ReadOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open()) {
        m_errorString = tr("%1: cannot open: %2").arg(dbPath, m_database.lastError().text());
        close();
        return false;
    }

    bool isDatabase = false;
    {
        QSqlQuery probe(m_database);
        probe.setForwardOnly(true);
        isDatabase = probe.exec(QStringLiteral("select count(*) from sqlite_master")) && probe.next();
    }
    if (!isDatabase) {
        m_errorString = tr("%1: not an SQLite database").arg(dbPath);
        close();
        return false;
    }
    return true;
}

void ToolConnection::close()
{
    if (m_database.isOpen())
        m_database.close();
    // Every handle must be gone before the name is released, or Qt warns.
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool ToolConnection::hasTables(const QList<QPair<QString, QStringList>> &tables)
{
    for (const auto &table : tables) {
        QStringList quoted;
        for (const QString &column : table.second)
            quoted.append(QLatin1Char('"') + column + QLatin1Char('"'));
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        // Our own fixed names, never user input.
        if (!query.exec(QStringLiteral("select %1 from %2 where 0").arg(quoted.join(QStringLiteral(", ")), table.first))) {
            m_errorString = tr("%1: not a catalogue: table %2 is missing or lacks one of the columns %3")
                                .arg(m_database.databaseName(), table.first, table.second.join(QStringLiteral(", ")));
            return false;
        }
    }
    return true;
}

QSqlDatabase ToolConnection::database() const
{
    return m_database;
}

QString ToolConnection::errorString() const
{
    return m_errorString;
}
