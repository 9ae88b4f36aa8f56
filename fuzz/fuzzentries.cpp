/*
 * Feeds one input to each reader of the library and judges the outcome. An entry calls reset() on
 * the shared Scratch folder, writes the bytes into its "work" subfolder and lets a fresh
 * TzProfileModel or TzFileInputFilter read them. The readers of user files are judged by saving,
 * rereading and saving again, the database readers by an unchanged folder, and the import by row
 * counts worked out from the same XML. The catalogue templates live outside "work", so they
 * survive each reset. targets() ties the entries to the names that entryByName() looks up.
 */
#include "fuzzentries.h"

#include <TzFileInputFilter>
#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileModel>

#include "tzprofileindexid_p.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace {

// Everything an entry writes lives in one folder per process: the file under
// test and what the library saves are cleared before every input, the
// catalogues the entries share are built once below "templates".
class Scratch
{
public:
    // "work" is not created here but by reset(), so files under path() can be written only after a
    // first reset().
    Scratch()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("templates"));
        QDir(m_dir.path()).mkpath(QStringLiteral("icons"));
    }

    QString path(const QString &name) const { return m_dir.filePath(QStringLiteral("work/") + name); }
    QString templatePath(const QString &name) const { return m_dir.filePath(QStringLiteral("templates/") + name); }
    QString iconFolder() const { return m_dir.filePath(QStringLiteral("icons")); }

    // Deletes and recreates the "work" folder, so no file of an earlier input can influence the
    // next one. It is const because it changes only the disk, which lets entries work through the
    // const reference from scratch().
    void reset() const
    {
        QDir work(m_dir.filePath(QStringLiteral("work")));
        work.removeRecursively();
        QDir(m_dir.path()).mkpath(QStringLiteral("work"));
    }

private:
    QTemporaryDir m_dir;
};

// The folder is made at the first call and removed by QTemporaryDir when the static is destroyed
// at normal exit, so what is left in it after a run that aborts may stay on disk.
const Scratch &scratch()
{
    static const Scratch instance;
    return instance;
}

// Empty data still creates the file, so an empty input tests a file that exists with zero bytes,
// not a missing one. A short write counts as failure. The file is closed and flushed when the
// function returns, before the library opens it.
bool writeFile(const QString &filePath, const QByteArray &data)
{
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A missing file and an empty one both come back as an empty array, so a comparison of two results
// cannot tell these cases apart.
QByteArray readFile(const QString &filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a folder holds, down to the bytes: reading a catalogue must leave no
// journal, lock or changed page behind.
QString folderState(const QString &folderPath)
{
    // Builds one line per entry from name, size, modification time in milliseconds and a hash of
    // the content. Sorting by name makes two snapshots comparable as plain strings, and the Hidden
    // and System filters bring in files that a normal listing leaves out. A subfolder cannot be
    // opened as a file, so it is hashed as empty and its content is not looked at.
    QStringList state;
    const QFileInfoList entries = QDir(folderPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                     | QDir::NoDotAndDotDot,
                                                                 QDir::Name);
    for (const QFileInfo &entry : entries) {
        state.append(entry.fileName() + QLatin1Char(' ') + QString::number(entry.size()) + QLatin1Char(' ')
                     + QString::number(entry.lastModified().toMSecsSinceEpoch()) + QLatin1Char(' ')
                     + QString::number(qHash(readFile(entry.filePath()))));
    }
    return state.join(QLatin1Char('\n'));
}

// Runs the statements in one transaction and stops at the first that fails. Without the commit,
// closing the database drops what was done, so a catalogue is filled completely or not at all.
bool execute(const QString &dbPath, const QStringList &statements)
{
    const QString connection = QStringLiteral("tzfuzz-fixture");
    bool ok = true;
    {
        // The inner block ends the life of the database handle and its queries before
        // removeDatabase(). Qt warns about a connection still in use if a handle is alive at that
        // point.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(dbPath);
        ok = database.open() && database.transaction();
        for (int i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(database);
            ok = query.exec(statements.at(i));
        }
        ok = ok && database.commit();
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Cuts the SQL script into single statements, because QSQLITE executes one per query. Comments go
// first, since a semicolon inside one would split it: "a; -- b; c" followed by a line "d;" gives
// "a" and "d". The split knows nothing of quotes, so the schema must not have a semicolon inside a
// literal or a trigger body. An unreadable schema file gives an empty list.
QStringList schemaStatements()
{
    QString script = QString::fromUtf8(readFile(QStringLiteral(TZPROFILE_SCHEMA_FILE)));
    script.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    QStringList statements;
    const QStringList pieces = script.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        if (!piece.trimmed().isEmpty())
            statements.append(piece.trimmed());
    }
    return statements;
}

// The empty catalogue an import fills.
QString emptyCatalogue()
{
    // The lambda runs once per process, at the first call. Later inputs copy the finished file,
    // which saves creating the schema each time.
    static const QString path = [] {
        const QString dbPath = scratch().templatePath(QStringLiteral("empty.db"));
        execute(dbPath, schemaStatements());
        return dbPath;
    }();
    return path;
}

// A catalogue with the three special groups and a hidden group of two
// profiles, which recent entries of the user files can point to.
QString userCatalogue()
{
    // Ids 2 and 3 are the ones addSpecialGroup() is given when saved files are reread, so they
    // must stay in step. The rows that place groups in a set all use set 1, the number the entries
    // pass to loadProfileFromDB. Group 10 alone has 0 in the third column, and it holds profiles 5
    // and 6.
    static const QString path = [] {
        const QString dbPath = scratch().templatePath(QStringLiteral("user.db"));
        execute(dbPath,
                schemaStatements()
                    + QStringList({
                        QStringLiteral("insert into profile_group (id, name) values (1, 'All Profiles')"),
                        QStringLiteral("insert into profile_group (id, name) values (2, 'Recent Used')"),
                        QStringLiteral("insert into profile_group (id, name) values (3, 'User Defined')"),
                        QStringLiteral("insert into profile_group (id, name) values (10, 'Video')"),
                        QStringLiteral("insert into profile_set_group_inclusive values (1, 1, 1, 0)"),
                        QStringLiteral("insert into profile_set_group_inclusive values (1, 2, 1, 1)"),
                        QStringLiteral("insert into profile_set_group_inclusive values (1, 3, 1, 2)"),
                        QStringLiteral("insert into profile_set_group_inclusive values (1, 10, 0, 3)"),
                        QStringLiteral("insert into profile_item (id, name) values (5, 'five')"),
                        QStringLiteral("insert into profile_item (id, name) values (6, 'six')"),
                        QStringLiteral("insert into profile_group_item values (10, 5, 0)"),
                        QStringLiteral("insert into profile_group_item values (10, 6, 1)"),
                    }));
        return dbPath;
    }();
    return path;
}

// Asks the model everything a view would, under QAbstractItemModelTester,
// then records a pick, which resets the model and is checked again.
void walkModel(TzProfileModel &model)
{
    // The tester stays connected until the function returns, so it also checks the model again
    // after the change at the end. In Fatal mode an inconsistency ends the process, which is why
    // this function has no result.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QModelIndex firstProfile;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        model.groupByModelIndex(groupIndex);
        for (int child = 0; child < model.rowCount(groupIndex); ++child) {
            const QModelIndex profileIndex = model.index(child, 0, groupIndex);
            // Keeps the first index that resolves to a profile. The lookup is part of the test
            // too: after a hit it is skipped, while data() is still asked for every child.
            if (!firstProfile.isValid() && model.profileByModelIndex(profileIndex))
                firstProfile = profileIndex;
            model.data(profileIndex, Qt::ToolTipRole);
        }
    }
    // This has to wait until the loops are over, because the reset makes the indexes and row
    // counts they work with invalid.
    if (firstProfile.isValid())
        model.addRecentUsedProfile(firstProfile);
}

int userProfileCount(const TzProfileModel &model)
{
    // -1 stands for a model without a user group. It can never equal an item count, so
    // userProfileFile() then reports a broken promise.
    const TzProfileUserGroup *group = model.groupUserDefined();
    return group ? group->itemCount() : -1;
}

// A model that holds nothing but the special group a file is read into, for
// reading back what was saved without the cost of a catalogue.
template<typename Group>
Group *addSpecialGroup(TzProfileModel &model, int groupID, const QString &name)
{
    // The group type is a template parameter because the callers hand the returned pointer to the
    // reader for exactly that kind of group. The group is attached to the model before it is
    // appended, as saveAndReload() does too.
    auto *group = new Group(groupID, name, &model);
    group->setModel(&model);
    model.appendCachedGroup(group);
    return group;
}

} // namespace

namespace TzFuzz {

// Arbitrary input need not equal its own saved form, so the input is never compared with a save.
// The first save is the normal form, and rereading and saving it must change nothing. If three
// profiles were loaded from the input, the reread group must hold three as well.
bool userProfileFile(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString input = dir.path(QStringLiteral("UserProfile.xml"));
    const QString first = dir.path(QStringLiteral("first.xml"));
    const QString second = dir.path(QStringLiteral("second.xml"));
    writeFile(input, data);

    int loaded = 0;
    {
        // This model is gone before the reread starts, so the second model can know the profiles
        // only from the saved file.
        TzProfileModel model;
        model.loadProfileFromDB(userCatalogue(), 1, dir.iconFolder(), input, QString());
        loaded = userProfileCount(model);
        walkModel(model);
        model.saveUserProfiles(first);
    }
    // What was saved reads back as the same profiles and saves to the same bytes.
    TzProfileModel reread;
    auto *group = addSpecialGroup<TzProfileUserGroup>(reread, 3, QStringLiteral("User Defined"));
    TzProfile().readUserProfileFile(group, first, dir.iconFolder());
    reread.saveUserProfiles(second);
    return group->itemCount() == loaded && readFile(first) == readFile(second);
}

// Follows the same save, reread and save pattern as userProfileFile(), but compares only the
// files. A missing recent group or one with more than five entries is a failure at once.
bool recentUsedFile(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString input = dir.path(QStringLiteral("RecentUsed.xml"));
    const QString first = dir.path(QStringLiteral("first.xml"));
    const QString second = dir.path(QStringLiteral("second.xml"));
    writeFile(input, data);

    {
        TzProfileModel model;
        model.loadProfileFromDB(userCatalogue(), 1, dir.iconFolder(), QString(), input);
        const TzProfileRecentGroup *recent = model.groupRecentUsed();
        if (!recent || recent->itemCount() > 5)
            return false;
        // Saved before walkModel(), which records a pick and so changes the recent list. The file
        // then holds just what the input led to.
        model.saveRecentUsedProfiles(first);
        walkModel(model);
    }
    TzProfileModel reread;
    auto *group = addSpecialGroup<TzProfileRecentGroup>(reread, 2, QStringLiteral("Recent Used"));
    TzProfile().readRecentUsedFile(group, first);
    reread.saveRecentUsedProfiles(second);
    return readFile(first) == readFile(second);
}

// The library is given a folder and uses a fixed file name in it, so input, first save and second
// save each need a folder of their own.
bool profileExtData(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QStringList folders = {dir.path(QStringLiteral("input")), dir.path(QStringLiteral("first")),
                                 dir.path(QStringLiteral("second"))};
    for (const QString &folder : folders)
        QDir().mkpath(folder);
    writeFile(folders.at(0) + QStringLiteral("/profileext.data"), data);

    {
        TzProfileModel model;
        model.loadprofileextdata(folders.at(0));
        model.saveprofileextdata(folders.at(1));
    }
    TzProfileModel reread;
    reread.loadprofileextdata(folders.at(1));
    reread.saveprofileextdata(folders.at(2));
    return readFile(folders.at(1) + QStringLiteral("/profileext.data"))
        == readFile(folders.at(2) + QStringLiteral("/profileext.data"));
}

// No result is compared, so this entry never returns false. It finds crashes and, through
// walkModel(), inconsistent models. The model is walked even when loadProfile() refuses the file.
bool catalogueXml(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString input = dir.path(QStringLiteral("catalogue.xml"));
    writeFile(input, data);

    TzProfileModel model;
    model.loadProfile(input, input, dir.iconFolder());
    walkModel(model);
    return true;
}

bool catalogueImport(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString input = dir.path(QStringLiteral("catalogue.xml"));
    const QString db = dir.path(QStringLiteral("catalogue.db"));
    writeFile(input, data);
    // QFile::copy() does not overwrite, so this relies on reset() having emptied the folder.
    // Importing into a copy keeps the shared template empty for the next input.
    QFile::copy(emptyCatalogue(), db);

    {
        TzProfileModel model;
        model.initDBByXML(db, input, input);
    }

    // The direct load of the same file is the reference: a file it refuses
    // imports nothing; of one it reads, every profile is one imported row and
    // every distinct group id one group row.
    TzProfileModel model;
    // Its result decides what the counts below must be. For a refused file they all stay 0, so the
    // tables and the model have to be empty.
    const bool readable = model.loadProfile(input, input, dir.iconFolder());
    QSet<int> groupIDs;
    int rootedGroups = 0;
    int profiles = 0;
    if (readable) {
        QDomDocument document;
        document.setContent(data);
        const QDomNodeList groups = document.documentElement().elementsByTagName(QStringLiteral("ProfileGroup"));
        for (int i = 0; i < groups.count(); ++i) {
            // A missing GroupId element or a value that is not a number yields id 0 and is counted
            // as such. With ids 7, 7 and 8, all addressable, the set holds two ids but
            // rootedGroups is 3: the table must have two rows while the model shows three.
            const QDomElement id = groups.at(i).firstChildElement(QStringLiteral("GroupId"));
            const int groupID = id.attribute(QStringLiteral("value")).toInt();
            groupIDs.insert(groupID);
            // Only groups a model index can address become rows.
            if (TzProfileIDs::isAddressableGroupID(groupID))
                ++rootedGroups;
        }
        profiles = document.documentElement().elementsByTagName(QStringLiteral("Profile")).count();
    }

    const QString connection = QStringLiteral("tzfuzz-check");
    // If the database cannot be opened or queried, both counts stay -1, match no expected number
    // and make the entry return false.
    qlonglong groupRows = -1;
    qlonglong profileRows = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(db);
        // Read-only, so the check cannot create a missing catalogue or alter the one it inspects.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("select (select count(*) from profile_group), "
                                          "(select count(*) from profile_item)"))
                && query.next()) {
                groupRows = query.value(0).toLongLong();
                profileRows = query.value(1).toLongLong();
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return groupRows == groupIDs.size() && profileRows == profiles && model.cachedItemCount() == profiles
        && model.rowCount() == rootedGroups;
}

bool catalogueDatabase(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString db = dir.path(QStringLiteral("catalogue.db"));
    writeFile(db, data);
    // With no file name, path() gives the "work" folder itself. The snapshot is taken after the
    // input is written and before the library opens it, so any difference comes from reading.
    const QString before = folderState(dir.path(QString()));

    TzProfileModel model;
    model.loadProfileFromDB(db, 1, dir.iconFolder(), QString(), QString());
    walkModel(model);
    return folderState(dir.path(QString())) == before;
}

bool inputFilter(const QByteArray &data)
{
    const Scratch &dir = scratch();
    dir.reset();
    const QString db = dir.path(QStringLiteral("catalogue.db"));
    writeFile(db, data);
    const QString before = folderState(dir.path(QString()));

    TzFileInputFilter filter;
    filter.loadFileInputFilterFromDB(db, 1);
    filter.openFileInputfilterString();
    // Programs are refused whatever the catalogue says.
    const bool refusesPrograms = !filter.isInputFileExtSupported(QStringLiteral("exe"))
        && !filter.isInputFileExtSupported(QStringLiteral("DLL"));
    // Whether this extension is supported depends on the input, so the answer is not judged. The
    // call only drives the lookup with an ordinary extension.
    filter.isInputFileExtSupported(QStringLiteral("mp4"));
    return refusesPrograms && folderState(dir.path(QString())) == before;
}

// A new entry needs a row here to be found by name. The table is built at the first call, and
// saveAndReload is the one entry defined in another source file.
const QVector<Target> &targets()
{
    static const QVector<Target> all = {
        {QStringLiteral("userprofiles"), userProfileFile},
        {QStringLiteral("recentused"), recentUsedFile},
        {QStringLiteral("profileext"), profileExtData},
        {QStringLiteral("cataloguexml"), catalogueXml},
        {QStringLiteral("catalogueimport"), catalogueImport},
        {QStringLiteral("cataloguedb"), catalogueDatabase},
        {QStringLiteral("inputfilter"), inputFilter},
        {QStringLiteral("saveandreload"), saveAndReload},
    };
    return all;
}

// The match is exact and case-sensitive. An unknown name gives a null pointer, which the fuzzer
// program checks before it runs any input.
Entry entryByName(const QString &name)
{
    for (const Target &target : targets()) {
        if (target.name == name)
            return target.entry;
    }
    return nullptr;
}

} // namespace TzFuzz
