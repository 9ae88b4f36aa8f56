#pragma once

#include "tzprofile_export.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

class QDomElement;
class TzFileInputFilter;
class TzProfileGroup;
class TzProfileModel;
struct sqlite3;

// The only way into the catalogue database, for the library and for the
// tzprofile tool alike: one connection name, opened read-only (hardened, and
// every statement bounded) or for writing by an import.
// A load reads everything, the set's exclusions too, through one read-only
// connection, so that it sees one state of the file.
class TZPROFILE_EXPORT TzProfileDB
{
public:
    enum OpenMode {
        ReadOnly,
        // An existing catalogue, for writing.
        Import,
        // A new file; nothing may exist at the path yet.
        Create,
    };

    enum OpenError {
        NoError,
        NoSuchFile,
        NotAFile,
        FileExists,
        CannotOpen,
        NotADatabase,
        // Views, triggers or computed columns where plain tables belong.
        NotPlainTables,
    };

    TzProfileDB();
    ~TzProfileDB();

    bool open(const QString &dbPath, OpenMode mode);
    // Opens the catalogue read-only under the connection name "Profile".
    bool openDatabase(const QString &dbPath);
    void closeDatabase();
    OpenError openError() const;
    // The driver's words for a catalogue that did not open.
    QString driverError() const;
    // For the statements of the tool; invalid while nothing is open.
    QSqlDatabase database() const;

    // Leaves the connection open for what follows the load, until
    // closeDatabase() or the end of the object.
    bool loadProfiles(const QString &dbPath, int setID, const QString &iconFolder, TzProfileModel *model);
    bool loadGroups();
    bool loadItems();

    // The profiles that the profile set leaves out of the group. Ids beyond
    // 32 bits name nothing.
    QSet<int> excludedProfileIDs(int setID, int groupID);

    // A column of profile_item that the import fills, and the element of a
    // catalogue "Profile" it comes from.
    struct ProfileField
    {
        const char *column;
        const char *element;
        bool isInteger;
    };
    // In the column order of the import's statement, after the id.
    static const QVector<ProfileField> &profileFields();

    bool importCatalogueXml(const QString &dbPath, const QString &groupsFile, const QString &profilesFile);
    bool importGroupFile(const QString &filePath);
    bool importProfileFile(const QString &filePath);
    void insertGroup(const QDomElement &element);
    void insertProfile(const QDomElement &element, int profileID);

    bool loadInputFilter(int setID, TzFileInputFilter *filter);
    // The XML source form of the input filters: an "InputFilter" element
    // ("FilterId", "FilterName", "FilterPatterns", "FilterAudio") is one
    // input_filter row, an "InputSet" element ("InputSetId",
    // "SupportAllFiles", "Filters", the filter ids separated by ",") one
    // input_set row and its input_set_filter rows. False when the schema
    // refuses the row (its id is taken); an input set is then not written
    // at all.
    bool insertInputFilter(const QDomElement &element);
    bool insertInputSet(const QDomElement &element);

    static QString connectionName();

    // No value of a catalogue comes near this; larger ones are refused
    // before they cost memory.
    static constexpr int MaxValueLength = 16 * 1024 * 1024;
    // The catalogue keeps profiles and groups for several operating systems;
    // a row is ours when it is unrestricted or allows the first system.
    static bool isForThisSystem(int osRestraint);

private:
    Q_DISABLE_COPY(TzProfileDB)

    struct Link
    {
        int groupID = 0;
        int profileID = 0;
        int sequence = 0;
    };
    using Exclusions = QHash<int, QSet<int>>;

    bool openOwnConnection(const QString &dbPath, OpenMode mode);
    // Hardens the freshly opened connection against a hostile catalogue and
    // bounds the work of every statement; false for a catalogue to refuse.
    bool guardConnection(bool readOnly);

    QSet<int> readVisibleGroupIDs();
    void createGroups(const QSet<int> &visibleIDs);
    TzProfileGroup *createGroup(int id, const QString &name);
    void linkGroups();
    QList<Link> readLinks();
    bool readLinksInOneScan(QList<Link> &links);
    const Exclusions &exclusions(int setID);
    QList<Link> remainingLinks(const QList<Link> &links, QList<int> &profileIDs);
    void createProfiles(const QList<int> &profileIDs);
    void attachProfiles(const QList<Link> &links);

    QSqlDatabase m_database;
    // The driver's SQLite handle when it belongs to the library we are
    // linked with, else null; statements then go through the driver.
    sqlite3 *m_handle = nullptr;
    QStringList m_groupIDs;
    QString m_iconFolder;
    TzProfileModel *m_model = nullptr; // not owned
    int m_setID = -1;
    // What the running statement may still do, in steps of SQLite's virtual
    // machine; read and counted down by SQLite's callbacks.
    qint64 m_workLeft = 0;
    OpenError m_openError = NoError;
    QString m_driverError;
    bool m_readOnly = false;
    // The set's exclusion rows, read once per connection.
    int m_exclusionsSetID = -1;
    bool m_exclusionsRead = false;
    Exclusions m_exclusions;
};
