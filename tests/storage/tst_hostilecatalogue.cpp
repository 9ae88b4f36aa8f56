/*
 * Builds small SQLite catalogues out of SQL statements, loads them through TzProfileModel,
 * TzFileInputFilter or TzProfileDB and checks what arrives. The free functions compose the insert
 * statements, catalogue() writes them to a database in the test's own temporary folder, and
 * shown() flattens a loaded model into one string that can be compared. Several tests also take a
 * folderState() once their input is complete and compare it again after loading, so the snapshot
 * has to follow the last write of the test itself. Where the load needs a memory limit it runs in
 * a child process, and where a lock is needed a second connection holds it.
 */
#include "cataloguefixture.h"
#include "profilefixture.h"
#include "tzprofiledb_p.h"
#include "tzxmlfile_p.h"

#include <TzFileInputFilter>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// Catalogues written by someone who means harm, or broken by accident: each
// loads in bounded time, gives what could be read the way a sound catalogue
// would, and leaves every file as it was.
namespace {

// The name is pasted into the SQL literal as it stands, so a caller doubles its own single quotes:
// It''s is stored as It's.
QString group(int id, const QString &name)
{
    return QStringLiteral("insert into profile_group (id, name) values (%1, '%2')").arg(id).arg(name);
}

// The set is fixed at 1, the id that the tests pass when loading. The group id is 64 bits wide so
// that values above 2^32 reach the file uncut.
QString include(qint64 groupID, int visible, int sequence)
{
    return QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                          "values (1, %1, %2, %3)")
        .arg(groupID)
        .arg(visible)
        .arg(sequence);
}

// There is no column list, so the values have to keep the order of the table's columns.
QString subGroup(int parentID, int childID, int sequence)
{
    return QStringLiteral("insert into profile_group_group values (%1, %2, %3)").arg(parentID).arg(childID).arg(sequence);
}

QString profile(qint64 id, const QString &name)
{
    return QStringLiteral("insert into profile_item (id, name) values (%1, '%2')").arg(id).arg(name);
}

// The sequence is on the same scale as that of subGroup(): within one group, a sub-group at 0
// comes before a profile at 1.
QString link(qint64 groupID, qint64 profileID, int sequence)
{
    return QStringLiteral("insert into profile_group_item values (%1, %2, %3)").arg(groupID).arg(profileID).arg(sequence);
}

// The top-level rows and the names of what each shows: "Group[a,b] Other[]".
QString shown(const TzProfileModel &model)
{
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        QStringList names;
        // A row without a profile is written as "null", so it shows up in the comparison instead
        // of being dereferenced.
        for (int i = 0; i < model.rowCount(groupIndex); ++i) {
            const TzProfileItem *item = model.profileByModelIndex(model.index(i, 0, groupIndex));
            names.append(item ? item->nativeName() : QStringLiteral("null"));
        }
        groups.append(model.groupByModelIndex(groupIndex)->nativeName() + QLatin1Char('[')
                      + names.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return groups.join(QLatin1Char(' '));
}

// Every entry of the folder with its size, time and content.
QStringList folderState(const QString &folderPath)
{
    QStringList state;
    // Hidden and system entries count too, so that a left-over journal or lock file would show.
    // Sorting by name gives two snapshots of an unchanged folder the same order.
    const QFileInfoList entries = QDir(folderPath).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        // An entry that cannot be opened for reading, such as a sub-folder, gets "-" in place of a
        // hash.
        const QByteArray hash = file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()
            : QByteArray("-");
        // The time in milliseconds also reveals a file rewritten with the same content, which size
        // and hash alone would miss.
        state.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(entry.fileName())
                         .arg(entry.size())
                         .arg(entry.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(hash)));
    }
    return state;
}

// Holds the catalogue's write lock, as a program writing to it would.
class Locker
{
public:
    // Works on a named connection of its own, apart from the one the code under test opens.
    explicit Locker(const QString &dbPath)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        database.setDatabaseName(dbPath);
        QSqlQuery query(database);
        // The steps run in order and stop at the first failure, so m_locked is true only when the
        // transaction is open and holds an uncommitted change. The delete is never committed; the
        // destructor takes it back.
        m_locked = database.open() && query.exec(QStringLiteral("begin exclusive"))
            && query.exec(QStringLiteral("delete from profile_group_item"));
    }

    // Rolling back restores the deleted links and frees the lock. The inner scope ends the
    // database handle before removeDatabase(), which Qt requires of a connection that is no longer
    // in use; the false argument keeps the lookup from opening the connection anew.
    ~Locker()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(name(), false);
            QSqlQuery(database).exec(QStringLiteral("rollback"));
            database.close();
        }
        QSqlDatabase::removeDatabase(name());
    }

    bool isLocked() const { return m_locked; }

private:
    Q_DISABLE_COPY(Locker)

    static QString name() { return QStringLiteral("hostile-locker"); }

    bool m_locked = false;
};

} // namespace

class tst_HostileCatalogue : public QObject
{
    Q_OBJECT

private:
    // Returns an empty path on failure, because QVERIFY leaves its function with a plain return
    // and so cannot be used in one that returns a value. The callers check the path instead.
    QString catalogue(const QStringList &rows)
    {
        const QString dbPath = m_dir->filePath(QStringLiteral("catalogue.db"));
        if (!CatalogueFixture::createCatalogue(dbPath, rows))
            return {};
        return dbPath;
    }

    // Owns the folder of the current test; replacing or destroying it deletes the folder with its
    // content.
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each of its data rows, so no row
    // sees the catalogue of another. The previous folder is deleted here, which is why a test that
    // takes away write permission has to give it back.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    // Each row pairs the statements that fill the catalogue with the text that shown() must return
    // for it.
    void loadsWhatCanBeRead_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");

        const QStringList video = {group(10, QStringLiteral("Video")), include(10, 1, 0)};

        // The doubled quotes become single ones in the table, and the rest of the group's name,
        // SQL or not, has to come back as plain text. The spaces around the profile's name are
        // expected to be trimmed.
        QTest::newRow("names with quotes")
            << QStringList({group(10, QStringLiteral("It''s \"10\"''); drop table profile_item; --")),
                            include(10, 1, 0), profile(5, QStringLiteral(" O''Neil \"HD\" ")), link(10, 5, 0)})
            << QStringLiteral("It's \"10\"'); drop table profile_item; --[O'Neil \"HD\"]");
        // Video enters Phones first, at sequence 0, and gets b; the link from there back to Video
        // adds nothing; then comes its own a. Phones gives a and b the same way. Self links to
        // itself and still lists c just once.
        QTest::newRow("cycle of group links")
            << video
                   + QStringList({group(11, QStringLiteral("Phones")), include(11, 1, 1), group(12, QStringLiteral("Self")),
                                  include(12, 1, 2), subGroup(10, 11, 0), subGroup(11, 10, 0), subGroup(12, 12, 0),
                                  profile(5, QStringLiteral("a")), profile(6, QStringLiteral("b")),
                                  profile(7, QStringLiteral("c")), link(10, 5, 1), link(11, 6, 1), link(12, 7, 1)})
            << QStringLiteral("Video[b,a] Phones[a,b] Self[c]");
        // Ids that a model index cannot carry, and ids that would be cut
        // down to ones it can (4294967301 is 2^32 + 5, 4294967306 2^32 + 10).
        QTest::newRow("ids beyond 16 bits")
            << video
                   + QStringList({group(70000, QStringLiteral("Wide")), include(70000, 1, 1),
                                  include(Q_INT64_C(4294967306), 1, 2), profile(5, QStringLiteral("five")),
                                  profile(65535, QStringLiteral("marker")), profile(70000, QStringLiteral("wide")),
                                  link(10, 5, 0), link(10, 65535, 1), link(10, 70000, 2),
                                  link(10, Q_INT64_C(4294967301), 3), link(Q_INT64_C(4294967306), 5, 4),
                                  link(70000, 5, 0), subGroup(10, 70000, 5), group(11, QStringLiteral("Alias")),
                                  include(11, 1, 3), link(11, Q_INT64_C(4294967301), 0)})
            << QStringLiteral("Video[five] Alias[]");
        // A value just beyond the 16 MiB a value may hold costs its own row.
        const QString oversized = QStringLiteral("hex(zeroblob(8388609))");
        // hex() writes two characters for each byte, so 8388609 bytes become 16777218 characters,
        // two more than 16 MiB (16777216). The row that gets this value is b, between two sound
        // ones, so the result also tells whether reading goes on after it.
        const QStringList threeProfiles = video
            + QStringList({profile(5, QStringLiteral("a")), profile(6, QStringLiteral("b")), profile(7, QStringLiteral("c")),
                           link(10, 5, 0), link(10, 6, 1), link(10, 7, 2)});
        // Whichever column is too large, the whole profile b is left out, while a and c keep their
        // order.
        for (const char *column : {"extra_param", "name", "video_codecs", "audio_bitrates"}) {
            QTest::newRow(qPrintable(QStringLiteral("oversized %1").arg(QLatin1String(column))))
                << threeProfiles + QStringList(QStringLiteral("update profile_item set %1 = %2 where id = 6").arg(QLatin1String(column), oversized))
                << QStringLiteral("Video[a,c]");
        }
        // Here the group's own row is too large, so Video goes with its list. Profile b is sound
        // and still appears through Audio, the other group that links to it.
        QTest::newRow("oversized group description")
            << threeProfiles
                   + QStringList({group(11, QStringLiteral("Audio")), include(11, 1, 1), link(11, 6, 0),
                                  QStringLiteral("update profile_group set description = %1 where id = 10").arg(oversized)})
            << QStringLiteral("Audio[b]");
        // Three entries for one group, visible, hidden and visible again, make a single top-level
        // row.
        QTest::newRow("group listed twice")
            << video + QStringList({include(10, 0, 1), include(10, 1, 2), profile(5, QStringLiteral("a")), link(10, 5, 0)})
            << QStringLiteral("Video[a]");
    }

    void loadsWhatCanBeRead()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        const QString db = catalogue(rows);
        QVERIFY(!db.isEmpty());
        // Taken after the catalogue is written, so any difference later comes from the load.
        const QStringList before = folderState(m_dir->path());

        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()));
        // Attached once the model is filled: it checks the finished structure and turns a breach
        // of the item model rules into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shown(model), expected);
        QCOMPARE(folderState(m_dir->path()), before);
    }

    // A setting beyond 32 bits must not be cut down to one the engine takes
    // (2^32 + 25 to 25 fps): it is held at the end of int, outside every range
    // the engine accepts.
    void settingsBeyondIntAreHeldAtItsEnds_data()
    {
        // The value is an SQL literal put into the statement as it is, so the rows with inner
        // quotes store text and the others a number.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("plain") << QStringLiteral("1280") << 1280;
        QTest::newRow("decimal text") << QStringLiteral("'720'") << 720;
        QTest::newRow("wraps into range") << QStringLiteral("4294967321") << std::numeric_limits<int>::max();
        // Cut to its low 32 bits this would be 1215752191, a positive number that looks like a
        // setting; the end of int is expected instead.
        QTest::newRow("wraps to garbage") << QStringLiteral("99999999999") << std::numeric_limits<int>::max();
        // This is 25 - 2^32, which would also become 25 if cut to 32 bits.
        QTest::newRow("below int") << QStringLiteral("-4294967271") << std::numeric_limits<int>::min();
        // Text that merely starts with digits counts as no number at all: the result is 0, not
        // 1280.
        QTest::newRow("no number") << QStringLiteral("'1280abc'") << 0;
    }

    void settingsBeyondIntAreHeldAtItsEnds()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        // A single arg() fills every %1 in the update, so the seven columns get the same value and
        // one expected number serves for all of them.
        const QString db = catalogue({group(10, QStringLiteral("Video")), include(10, 1, 0), profile(5, QStringLiteral("a")),
                                      link(10, 5, 0),
                                      QStringLiteral("update profile_item set width = %1, frame_rate = %1, "
                                                     "video_bitrate = %1, sample_rate = %1, channel = %1, "
                                                     "audio_bitrate = %1, height = %1 where id = 5")
                                          .arg(value)});
        QVERIFY(!db.isEmpty());

        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()));
        const TzProfileItem *item = model.profileByID(5);
        QVERIFY(item);
        for (int setting : {item->width, item->height, item->frameRate, item->videoBitRate, item->sampleRate,
                            item->channel, item->audioBitRate})
            QCOMPARE(setting, expected);
    }

    // Ten thousand links with one sequence number and a million links of one
    // group, nearly all to profiles that do not exist.
    void largeLists_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("shownCount");

        // Counts from 0 up to and including %1, so 9999 stands for ten thousand rows.
        const QString recursive = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ");
        const QStringList video = {group(10, QStringLiteral("Video")), include(10, 1, 0)};
        // The last statement also lists the group itself ten thousand more times in the set, and
        // still one top-level row is expected. Profile 0 is among those that must be shown.
        QTest::newRow("ten thousand equal sequence numbers")
            << video
                   + QStringList({recursive.arg(9999) + QStringLiteral("insert into profile_item (id, name) select i, 'p' || i from n"),
                                  recursive.arg(9999) + QStringLiteral("insert into profile_group_item select 10, i, 7 from n"),
                                  recursive.arg(9999) + QStringLiteral("insert into profile_set_group_inclusive select 1, 10, 1, 0 from n")})
            << 10000;
        // The profiles have the ids 0, 37, 74 and so on up to 36963. The links run through 0 to
        // 999999, so 1000 of them find a profile and the other 999000 lead nowhere.
        QTest::newRow("a million links")
            << video
                   + QStringList({recursive.arg(999) + QStringLiteral("insert into profile_item (id, name) select i * 37, 'p' || i from n"),
                                  recursive.arg(999999) + QStringLiteral("insert into profile_group_item select 10, i, i from n")})
            << 1000;
    }

    void largeLists()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, shownCount);
        const QString db = catalogue(rows);
        QVERIFY(!db.isEmpty());
        const QStringList before = folderState(m_dir->path());

        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()));
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex video = model.index(0, 0);
        QCOMPARE(model.rowCount(video), shownCount);
        // Links to absent profiles must leave nothing in the cache either, so its count equals
        // that of the rows.
        QCOMPARE(model.cachedItemCount(), shownCount);
        // Fetches the last row, to show that the end of the list resolves to a profile and is not
        // merely counted.
        QVERIFY(model.profileByModelIndex(model.index(shownCount - 1, 0, video)));
        QCOMPARE(folderState(m_dir->path()), before);
    }

    // Thousands of visible groups, each nested in the previous one and
    // holding one profile after its sub-group. Every top-level row lists what
    // lies within the nesting cap below it, so the load stays linear in the
    // catalogue's size; the child fails when it needs more address space.
    void deepNestingLoadsInBoundedMemory()
    {
        const int depth = 8000;
        // Unlike the one in largeLists_data(), this sequence starts at 1, so the ids run from 1 to
        // 8000.
        const QString recursive =
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(depth);
        // Group i holds group i + 1 at sequence 0 and profile i at sequence 1, hence the deepest
        // profile comes first. Group 8000 has no sub-group, as the condition i < 8000 leaves it
        // out. Each group is also listed in the set, so each is a top-level row.
        const QString db = catalogue({
            recursive + QStringLiteral("insert into profile_group (id, name) select i, 'g' || i from n"),
            recursive + QStringLiteral("insert into profile_set_group_inclusive select 1, i, 1, i from n"),
            recursive + QStringLiteral("insert into profile_group_group select i, i + 1, 0 from n where i < %1").arg(depth),
            recursive + QStringLiteral("insert into profile_item (id, name) select i, 'p' || i from n"),
            recursive + QStringLiteral("insert into profile_group_item select i, i, 1 from n"),
        });
        QVERIFY(!db.isEmpty());

        // A process of its own lets the memory limit apply to the load without touching the test
        // program.
        QProcess child;
        child.start(QStringLiteral(TZPROFILE_BOUNDEDLOADER), {db, QStringLiteral("1"), QStringLiteral("256")});
        // Waits up to four minutes. The result is also false if the child could not be started.
        QVERIFY(child.waitForFinished(240000));
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        // Group i lists the profiles i to i + 32 (or to the end), deepest first.
        const int reach = 33;
        // Groups 1 to 7968 show 33 profiles each, 262944 together. The last 32 show 32, 31 and so
        // on down to 1, which adds 528, so the total is 263472.
        qint64 shownCount = 0;
        for (int i = 1; i <= depth; ++i)
            shownCount += qMin(reach, depth - i + 1);
        // The child has to print exactly "8000 263472 33", apart from white space at the ends.
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(),
                 QStringLiteral("%1 %2 %3").arg(depth).arg(shownCount).arg(reach));
    }

    // Tables that run the file's own code when they are read: refused, as a
    // catalogue that does not open is, without reading the user's files.
    void catalogueThatRunsCodeIsRefused_data()
    {
        QTest::addColumn<QStringList>("rows");

        // The recursion has no upper bound, so a query that reads it to the end does not return by
        // itself.
        const QString endless = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) ");
        // A catalogue that would load on its own; each row below changes one thing in it, so the
        // refusal can be put down to that change.
        const QStringList base = {group(10, QStringLiteral("Video")), include(10, 1, 0),
                                  profile(5, QStringLiteral("a")), link(10, 5, 0)};
        // The view takes the name and the column names of the dropped table, so a query written
        // for the table would run the endless recursion.
        QTest::newRow("endless view")
            << base
                   + QStringList({QStringLiteral("drop table profile_group_item"),
                                  QStringLiteral("create view profile_group_item as ") + endless
                                      + QStringLiteral("select 10 as group_id, i as item_id, i as sequence from n")});
        // SQLite compares table names without regard to letter case, so this view answers to
        // input_set_filter as well. A check that compares the exact spelling would miss it.
        QTest::newRow("view in another letter case")
            << base
                   + QStringList({QStringLiteral("drop table input_set_filter"),
                                  QStringLiteral("create view INPUT_SET_FILTER as ") + endless
                                      + QStringLiteral("select 1 as set_id, i as filter_id from n")});
        // The name is worked out when it is read and grows with the id: group 10 gets 10000
        // characters though the file stores none of them. The group is inserted again because
        // dropping the table removed it.
        QTest::newRow("computed column")
            << base
                   + QStringList({QStringLiteral("drop table profile_group"),
                                  QStringLiteral("create table profile_group (id integer primary key, "
                                                 "name text as (printf('%.*c', id * 1000, 'x')), description, icon, "
                                                 "os_restraint, flags)"),
                                  QStringLiteral("insert into profile_group (id) values (10)")});
        // A trigger runs on an insert rather than on a read, so this row bears on the XML import
        // below as well as on the load.
        QTest::newRow("trigger")
            << base
                   + QStringList({QStringLiteral("create trigger grow after insert on profile_group begin "
                                                 "insert into profile_group (name) values (new.name); end")});
    }

    void catalogueThatRunsCodeIsRefused()
    {
        QFETCH(QStringList, rows);
        const QString db = catalogue(rows);
        QVERIFY(!db.isEmpty());
        // A real user file with one profile is passed to the load, so a row count of 0 shows that
        // its content was not taken in either.
        const QString userFile = m_dir->filePath(QStringLiteral("UserProfile.xml"));
        {
            TzProfileModel source;
            ProfileFixture::addUserProfile(&source, ProfileFixture::addUserGroup(&source), 10000, 1,
                                           QStringLiteral("Mine"));
            source.saveUserProfiles(userFile);
        }
        // Holds a group and a profile the catalogue lacks, giving the import something to write if
        // it were not refused.
        const QString xml = m_dir->filePath(QStringLiteral("catalogue.xml"));
        QVERIFY(CatalogueFixture::writeFile(xml, "<C><ProfileGroup><GroupId value=\"20\"/></ProfileGroup>"
                                                 "<Profile><ProfileName value=\"new\"/></Profile></C>"));
        // Comes after both the user file and the XML are written, so the snapshot covers them
        // along with the catalogue.
        const QStringList before = folderState(m_dir->path());

        TzProfileModel model;
        QVERIFY(!model.loadProfileFromDB(db, 1, m_dir->path(), userFile, QString()));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        // The input filter reads the catalogue on its own path and has to refuse it too.
        TzFileInputFilter filter;
        QVERIFY(!filter.loadFileInputFilterFromDB(db, 1));
        model.initDBByXML(db, xml, xml);
        QCOMPARE(folderState(m_dir->path()), before);
    }

    // The XML source form is refused, by the direct load and the import
    // alike, before it builds a document of millions of elements.
    void oversizedCatalogueXmlIsRefused()
    {
        const QString db = catalogue({});
        QVERIFY(!db.isEmpty());
        const QString xml = m_dir->filePath(QStringLiteral("catalogue.xml"));
        // With C, ProfileGroup and GroupId the document has three elements more than
        // CatalogueFileElements. It is well formed otherwise, so a syntax error cannot be what
        // causes the refusal.
        QVERIFY(CatalogueFixture::writeFile(
            xml, QByteArray("<C><ProfileGroup><GroupId value=\"20\"/></ProfileGroup>")
                     + QByteArray("<a/>").repeated(TzXmlFile::CatalogueFileElements) + QByteArray("</C>")));
        const QStringList before = folderState(m_dir->path());

        TzProfileModel model;
        QVERIFY(!model.loadProfile(xml, xml, m_dir->path()));
        QCOMPARE(model.rowCount(), 0);
        model.initDBByXML(db, xml, xml);
        QCOMPARE(folderState(m_dir->path()), before);
    }

    // Whatever the file holds, no statement on the catalogue connection runs
    // for ever, and the connection cannot write.
    void connectionIsHardened()
    {
        const QString db = catalogue({});
        QVERIFY(!db.isEmpty());
        TzProfileDB catalogueDB;
        QVERIFY(catalogueDB.openDatabase(db));
        {
            // Looks up by name the connection that openDatabase() registered; false means it is
            // not opened here if it is closed. The scope drops this handle and the query before
            // closeDatabase() runs.
            QSqlDatabase connection = QSqlDatabase::database(QStringLiteral("Profile"), false);
            QCOMPARE(connection.connectOptions(), QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery query(connection);
            const QStringList pragmas = {QStringLiteral("trusted_schema"), QStringLiteral("cell_size_check"),
                                         QStringLiteral("query_only")};
            QStringList values;
            for (const QString &pragma : pragmas) {
                QVERIFY(query.exec(QStringLiteral("pragma ") + pragma) && query.next());
                values.append(pragma + QLatin1Char('=') + query.value(0).toString());
            }
            QCOMPARE(values, QStringList({QStringLiteral("trusted_schema=0"), QStringLiteral("cell_size_check=1"),
                                          QStringLiteral("query_only=1")}));

            // The count would never finish, so exec() can return only because the statement was
            // stopped. The error text is checked to tell this from a statement that failed at once
            // for another reason.
            QVERIFY(!query.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) "
                                               "select count(*) from n")));
            QVERIFY2(query.lastError().text().contains(QLatin1String("interrupt")), qPrintable(query.lastError().text()));
            QVERIFY(!query.exec(QStringLiteral("insert into input_set values (1, 1)")));
        }
        catalogueDB.closeDatabase();
    }

    // A program writing the catalogue holds its lock: the catalogue does not
    // open, quickly, and opens again once the lock is gone.
    void lockedCatalogue()
    {
        const QString db = catalogue({group(10, QStringLiteral("Video")), include(10, 1, 0),
                                      profile(5, QStringLiteral("a")), link(10, 5, 0),
                                      QStringLiteral("insert into input_set values (1, 1)")});
        QVERIFY(!db.isEmpty());
        // Read before the lock is taken. The file's bytes are compared here rather than the
        // folderState(), since the locker's open transaction may keep a journal in the folder.
        const QByteArray content = [&] {
            QFile file(db);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        {
            // Lives until the end of this scope; its destructor then frees the lock for the second
            // load.
            Locker locker(db);
            QVERIFY(locker.isLocked());
            TzProfileModel model;
            QVERIFY(!model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()));
            QCOMPARE(model.rowCount(), 0);
            TzFileInputFilter filter;
            QVERIFY(!filter.loadFileInputFilterFromDB(db, 1));
            QFile file(db);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
        // A new model, loaded after the rollback. That a is listed again also shows that the
        // locker's delete did not last.
        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()));
        QCOMPARE(shown(model), QStringLiteral("Video[a]"));
    }

    void readOnlyCatalogue_data()
    {
        QTest::addColumn<QString>("journalMode");
        QTest::newRow("rollback journal") << QStringLiteral("delete");
        QTest::newRow("write-ahead log") << QStringLiteral("wal");
    }

    // A catalogue in a folder and file nobody may write loads all the same,
    // and reading it leaves no journal, log or lock file behind.
    void readOnlyCatalogue()
    {
        QFETCH(QString, journalMode);
        const QString db = catalogue({group(10, QStringLiteral("Video")), include(10, 1, 0),
                                      profile(5, QStringLiteral("a")), link(10, 5, 0)});
        QVERIFY(!db.isEmpty());
        {
            // Switches the mode over a connection of its own, which is closed and removed before
            // the snapshot. Write-ahead mode is recorded in the database file, so the later load
            // meets it.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journal"));
            database.setDatabaseName(db);
            QVERIFY(database.open());
            QSqlQuery query(database);
            // SQLite answers with the mode now in force, which stays the old one if the switch
            // fails; the comparison catches that.
            QVERIFY(query.exec(QStringLiteral("pragma journal_mode=") + journalMode) && query.next());
            QCOMPARE(query.value(0).toString(), journalMode);
            // Replacing the query finishes its statement, so that nothing holds the database when
            // it is closed.
            query = QSqlQuery();
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("journal"));
        const QStringList before = folderState(m_dir->path());

        const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // A folder needs the execute bits for the files in it to be opened; without them the load
        // would fail for the wrong reason.
        const QFile::Permissions folder = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(db, readable));
        QVERIFY(QFile::setPermissions(m_dir->path(), folder));
        // The results are kept and compared after the permissions are back. A check that failed in
        // between would leave the test at once, with a folder that cannot be cleared.
        QString result;
        bool filterLoaded = false;
        {
            // The model and the filter are destroyed within this scope, so whatever they do on the
            // way out also happens while the folder is read-only.
            TzProfileModel model;
            if (model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString()))
                result = shown(model);
            TzFileInputFilter filter;
            filterLoaded = filter.loadFileInputFilterFromDB(db, 1);
        }
        // Write permission returns before the comparisons so that the temporary folder can be
        // deleted whatever they find. Changing permissions does not alter the modification times
        // that folderState() records.
        QVERIFY(QFile::setPermissions(m_dir->path(), folder | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(db, readable | QFile::WriteOwner));
        QCOMPARE(result, QStringLiteral("Video[a]"));
        QVERIFY(filterLoaded);
        QCOMPARE(folderState(m_dir->path()), before);
    }
};

// Supplies main(). The moc output is included after it because the class with Q_OBJECT is declared
// in a source file and not in a header.
QTEST_MAIN(tst_HostileCatalogue)
#include "tst_hostilecatalogue.moc"
