#pragma once

#include "tzprofiledb_p.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QStringList>

// The tool's way into a catalogue: the library's own connection, hardened and
// bounded as for a load, with messages for the user when it does not open.
class ToolConnection
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolConnection)

public:
    using TableList = QList<QPair<QString, QStringList>>;

    enum Mode {
        ReadOnly,
        // Creates the file; it must not exist yet.
        Create,
    };

    ToolConnection();
    ~ToolConnection();

    // False, with errorString() telling the user why, when dbPath is missing,
    // does not open, is no SQLite database or is not made of plain tables.
    bool open(const QString &dbPath, Mode mode = ReadOnly);
    void close();

    // Whether each table exists with its columns; errorString() names the first
    // one that does not.
    bool hasTables(const TableList &tables);

    // What loading a profile set reads (the loader's own queries).
    static TableList profileTables();
    // The first column of every row of one of our queries, as text; empty
    // when it fails.
    static QStringList firstColumn(const QSqlDatabase &database, const QString &sql);

    QSqlDatabase database() const;
    QString errorString() const;

private:
    bool selects(const QString &table, const QStringList &columns);

    TzProfileDB m_catalogue;
    QString m_errorString;
};
