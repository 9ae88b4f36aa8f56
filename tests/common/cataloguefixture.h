#pragma once

#include "profilefixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

// Catalogue databases for the tests of the catalogue's XML form and input
// filter: the project's schema, filled with a test's own rows.
namespace CatalogueFixture {

// The tests' own connection; released after every use so that no handle
// outlives the library's re-registration of its "Profile" connection.
inline QString connectionName()
{
    return QStringLiteral("catalogue-fixture");
}

// Runs the statements (each without its ";") on the database at dbPath,
// creating the file when it is missing. False when one of them fails.
inline bool execute(const QString &dbPath, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        database.setDatabaseName(dbPath);
        ok = database.open() && database.transaction();
        for (int i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(database);
            ok = query.exec(statements.at(i));
        }
        if (ok)
            ok = database.commit();
        else
            database.rollback();
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
    return ok;
}

inline bool createCatalogue(const QString &dbPath, const QStringList &rows = {})
{
    QFile schema(QStringLiteral(TZPROFILE_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    QString script = QString::fromUtf8(schema.readAll());
    script.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    QStringList statements;
    const QStringList pieces = script.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        if (!piece.trimmed().isEmpty())
            statements.append(piece.trimmed());
    }
    return execute(dbPath, statements + rows);
}

// Every row of the query, each as the list of its columns.
inline QList<QVariantList> select(const QString &dbPath, const QString &sql)
{
    QList<QVariantList> rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        database.setDatabaseName(dbPath);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (query.exec(sql)) {
                while (query.next()) {
                    QVariantList row;
                    for (int column = 0; column < query.record().count(); ++column)
                        row.append(query.value(column));
                    rows.append(row);
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
    return rows;
}

using ProfileFixture::writeFile;

} // namespace CatalogueFixture
