#pragma once

#include "tzprofile_export.h"

#include <QSqlDatabase>
#include <QStringList>

class QDomElement;
class TzFileInputFilter;
class TzProfileModel;

// One connection to the catalogue database, alive for the length of one
// loading or import operation.
class TZPROFILE_AUTOTEST_EXPORT TzProfileDB
{
public:
    TzProfileDB();
    ~TzProfileDB();

    // Opens the catalogue read-only under the connection name "Profile".
    bool openDatabase(const QString &dbPath);
    void closeDatabase();

    bool loadProfiles(const QString &dbPath, int setID, const QString &iconFolder, TzProfileModel *model);
    bool loadGroups();
    bool loadItems();

    bool importCatalogueXml(const QString &dbPath, const QString &groupsFile, const QString &profilesFile);
    bool importGroupFile(const QString &filePath);
    bool importProfileFile(const QString &filePath);
    void insertGroup(const QDomElement &element);
    void insertProfile(const QDomElement &element, int profileID);

    bool loadInputFilter(int setID, TzFileInputFilter *filter);

private:
    Q_DISABLE_COPY(TzProfileDB)

    // Hardens the freshly opened connection against a hostile catalogue and
    // bounds the work of every statement; false for a catalogue to refuse.
    bool guardConnection(bool readOnly);

    QSqlDatabase m_database;
    QStringList m_groupIDs;
    QString m_iconFolder;
    TzProfileModel *m_model = nullptr; // not owned
    int m_setID = -1;
    // What the running statement may still do, in steps of SQLite's virtual
    // machine; read and counted down by SQLite's callbacks.
    qint64 m_workLeft = 0;
};
