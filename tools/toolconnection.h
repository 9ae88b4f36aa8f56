#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QStringList>

// The tool's own connection to a catalogue, beside the library's "Profile"
// one, for the checks and counts the library does not offer.
class ToolConnection
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolConnection)

public:
    enum Mode {
        ReadOnly,
        // Creates the file; it must not exist yet.
        Create,
    };

    explicit ToolConnection(const QString &connectionName);
    ~ToolConnection();

    // False, with errorString() telling the user why, when dbPath is missing,
    // does not open or is no SQLite database.
    bool open(const QString &dbPath, Mode mode = ReadOnly);
    void close();

    // Whether each table exists with its columns; errorString() names the first
    // one that does not.
    bool hasTables(const QList<QPair<QString, QStringList>> &tables);

    QSqlDatabase database() const;
    QString errorString() const;

private:
    QString m_connectionName;
    QSqlDatabase m_database;
    QString m_errorString;
};
