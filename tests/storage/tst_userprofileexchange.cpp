/*
 * Exports user profiles from one model and imports them into another, or back into the same one,
 * to check that the fields survive and that names and ids already in use give way to new ones. A
 * Fixture gives each test its own folder with a catalogue and a user file and loads its model
 * while being constructed; the tests check its loaded flag before they go on. Failure cases
 * compare the target file or the user group with its earlier state, since a refused export or
 * import must change neither.
 */
#include "cataloguefixture.h"
#include "profilefixture.h"
#include "tzprofileindexid_p.h"
#include "userfilefixture.h"

#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QDomDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

// Every field of the user file's format but the id, as the writer puts it.
QString fieldsOf(TzProfileItem *item)
{
    // The text of an element filled by writeProfileFields() stands for the item, so two items
    // match only if every field written is equal; a field the writer leaves out goes unnoticed.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Profile"));
    document.appendChild(element);
    TzProfile().writeProfileFields(item, element, document);
    return document.toString();
}

QStringList userNames(const TzProfileModel &model)
{
    QStringList names;
    const TzProfileUserGroup *user = model.groupUserDefined();
    for (int i = 0; i < user->itemCount(); ++i)
        names << user->item(i)->nativeName();
    return names;
}

// Walks the model's cache rather than a group, so profiles that no group shows count as well, like
// those importUserProfiles() adds to use up ids.
QSet<int> profileIDs(const TzProfileModel &model)
{
    QSet<int> ids;
    for (int i = 0; i < model.cachedItemCount(); ++i)
        ids.insert(model.cachedItemByIndex(i)->profileID());
    return ids;
}

// The catalogue's profiles 30 and 31 ("Profile 30", "Profile 31") and, from
// the user file, "Mine" (10000) and "Yours" (10001).
struct Fixture
{
    Fixture()
    {
        db = dir.filePath(QStringLiteral("catalogue.db"));
        userFile = dir.filePath(QStringLiteral("UserProfile.xml"));
        // A QVERIFY here would leave only the constructor and not the test, so the steps are
        // chained, the first failure skips the rest, and loaded carries the outcome.
        loaded = CatalogueFixture::createCatalogue(db, UserFileFixture::catalogueRows({30, 31}))
                 && writeFile(userFile, UserFileFixture::userFile({QStringLiteral("10000"), QStringLiteral("10001")},
                                                                  {QStringLiteral("Mine"), QStringLiteral("Yours")}))
                 && load(model);
    }

    // A null userProfiles stands for the fixture's own user file. The fixture creates no recent
    // list, so the load has to succeed without one.
    bool load(TzProfileModel &target, const QString &userProfiles = QString()) const
    {
        return target.loadProfileFromDB(db, 1, dir.path(), userProfiles.isNull() ? userFile : userProfiles,
                                        dir.filePath(QStringLiteral("RecentUsed.xml")));
    }

    QModelIndex userRow(int row) const { return model.index(row, 0, model.groupModelIndex(model.groupUserDefined())); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Declared before model, and so destroyed after it: the folder is still there while the model
    // goes.
    QTemporaryDir dir;
    QString db;
    QString userFile;
    TzProfileModel model;
    bool loaded = false;
};

} // namespace

class tst_UserProfileExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ProfileFixture::MessageRecorder::install();
    }

    void cleanupTestCase()
    {
        ProfileFixture::MessageRecorder::uninstall();
    }

    void cleanup()
    {
        QCOMPARE(ProfileFixture::MessageRecorder::take(), QStringList());
    }

    // What one model exports, another imports field for field, under its own ids.
    void exportThenImportReproducesProfiles()
    {
        Fixture f;
        QVERIFY(f.loaded);
        TzProfileUserGroup *user = f.model.groupUserDefined();
        for (int i = 0; i < user->itemCount(); ++i)
            ProfileFixture::fill(user->item(i), 7 * (i + 1), user->item(i)->nativeName(), QStringLiteral("about €"));
        const QString exported = f.path(QStringLiteral("exported.xml"));
        QVERIFY(f.model.exportUserProfiles(exported));

        TzProfileModel other;
        // none.xml does not exist, which leaves other with an empty user group where both imported
        // names are free.
        QVERIFY(f.load(other, f.path(QStringLiteral("none.xml"))));
        QAbstractItemModelTester tester(&other, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&other, &QAbstractItemModel::rowsInserted);
        const QModelIndexList added = other.importUserProfiles(exported);
        QCOMPARE(added.size(), 2);
        QCOMPARE(inserted.count(), 4); // each in the user group and under all profiles
        for (int i = 0; i < added.size(); ++i) {
            TzProfileItem *item = other.profileByModelIndex(added.at(i));
            QCOMPARE(added.at(i).parent(), other.groupModelIndex(other.groupUserDefined()));
            QCOMPARE(fieldsOf(item), fieldsOf(user->item(i)));
            QVERIFY(other.isUserProfile(item));
        }
        QCOMPARE(userNames(other), userNames(f.model));

        // Imported back into the first model, the names are taken.
        const QModelIndexList again = f.model.importUserProfiles(exported);
        QCOMPARE(again.size(), 2);
        // The originals keep their names and rows; the copies go to the end with the first free
        // number, which starts at 2.
        QCOMPARE(userNames(f.model), QStringList({QStringLiteral("Mine"), QStringLiteral("Yours"),
                                                  QStringLiteral("Mine (2)"), QStringLiteral("Yours (2)")}));
    }

    void exportWritesTheChosenProfilesOnce()
    {
        Fixture f;
        QVERIFY(f.loaded);
        const QModelIndex throughAll = f.model.indexByGroupIDAndProfileID(1, 10000);
        const QString exported = f.path(QStringLiteral("exported.xml"));
        // Yours is chosen twice through the user group and Mine once through group 1. The repeat
        // is dropped, either kind of index is accepted, and the file keeps the order of the
        // selection: Yours, then Mine.
        QVERIFY(f.model.exportUserProfiles(exported, {f.userRow(1), throughAll, f.userRow(1)}));
        TzProfileModel other;
        QVERIFY(f.load(other, exported));
        QCOMPARE(userNames(other), QStringList({QStringLiteral("Yours"), QStringLiteral("Mine")}));
    }

    void exportFails_data()
    {
        // An empty target adds no bad index, so in those rows the path alone makes the export
        // fail.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");

        QTest::newRow("catalogue profile") << "catalogue" << "exported.xml";
        QTest::newRow("group row") << "group" << "exported.xml";
        QTest::newRow("invalid index") << "invalid" << "exported.xml";
        QTest::newRow("missing folder") << "" << "no/such/folder/exported.xml";
        QTest::newRow("a folder") << "" << "folder";
    }

    void exportFails()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        Fixture f;
        QVERIFY(f.loaded);
        QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("folder")));
        const QString path = f.path(file);
        if (file == QLatin1String("exported.xml"))
            QVERIFY(writeFile(path, "old"));
        QModelIndexList profiles;
        if (target == QLatin1String("catalogue"))
            profiles << f.model.indexByGroupIDAndProfileID(10, 30);
        else if (target == QLatin1String("group"))
            profiles << f.model.groupModelIndex(f.model.groupUserDefined());
        else if (target == QLatin1String("invalid"))
            profiles << QModelIndex();
        // A valid profile goes first, so an export that started writing before it had checked the
        // whole selection would replace "old".
        profiles.prepend(f.userRow(0));

        QVERIFY(!f.model.exportUserProfiles(path, profiles));
        if (file == QLatin1String("exported.xml"))
            QCOMPARE(readFile(path), QByteArray("old"));
    }

    void importUserProfiles_data()
    {
        // A null content leaves the file missing and "/" passes the folder itself. A freeIDs below
        // 0 leaves the ids alone. An import that brings in nothing has an empty list of added
        // names.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("freeIDs");
        QTest::addColumn<QStringList>("added");

        // Profile 30 is taken by the catalogue and Mine by the user group; the second Mine also
        // meets the first one's new name, hence "Mine (2)" and then "Mine (3)".
        const QByteArray clashes = UserFileFixture::userFile(
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
            {QStringLiteral("Profile 30"), QStringLiteral("Mine"), QStringLiteral("Mine"), QStringLiteral("New")});
        // No index can carry the first three ids, Mine holds 10000 and the catalogue 30. Only ids
        // clash, so all five names stay as they are.
        const QByteArray odd = UserFileFixture::userFile(
            {QStringLiteral("70000"), QStringLiteral("-5"), QStringLiteral("65535"), QStringLiteral("10000"),
             QStringLiteral("30")},
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
        const QByteArray two = UserFileFixture::userFile({QStringLiteral("1"), QStringLiteral("2")});
        const int plenty = -1;

        QTest::newRow("missing file") << QByteArray() << plenty << QStringList();
        QTest::newRow("a folder") << QByteArray("/") << plenty << QStringList();
        QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\n") << plenty << QStringList();
        QTest::newRow("cut short") << clashes.left(clashes.size() / 2) << plenty << QStringList();
        QTest::newRow("no profiles") << UserFileFixture::userFile({}) << plenty << QStringList();
        QTest::newRow("name clashes") << clashes << plenty
                                      << QStringList({QStringLiteral("Profile 30 (2)"), QStringLiteral("Mine (2)"),
                                                      QStringLiteral("Mine (3)"), QStringLiteral("New")});
        QTest::newRow("ids no index can carry or in use")
            << odd << plenty
            << QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e")});
        QTest::newRow("just enough ids left") << two << 2 << QStringList({QStringLiteral("u0"), QStringLiteral("u1")});
        // Two profiles need two ids; with one left the import takes neither instead of the first
        // alone.
        QTest::newRow("too few ids left") << two << 1 << QStringList();
    }

    void importUserProfiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, freeIDs);
        QFETCH(QStringList, added);
        Fixture f;
        QVERIFY(f.loaded);
        QString file = f.path(QStringLiteral("imported.xml"));
        if (content == "/")
            file = f.dir.path();
        else if (!content.isNull())
            QVERIFY(writeFile(file, content));
        if (freeIDs >= 0) {
            // Profiles no group shows take all ids but freeIDs of them.
            int left = 0;
            for (int id = TzProfileIDs::MaxProfileID; id > 0; --id) {
                if (f.model.profileByID(id))
                    continue;
                // With freeIDs 2 the comparison sees 0 and 1 for the two highest unused ids and
                // skips them; from the third on each unused id gets an item, down to 1.
                if (left++ < freeIDs)
                    continue;
                auto *item = new TzProfileItem(&f.model);
                item->setProfileID(id);
                f.model.appendCachedItem(item);
            }
        }
        // Taken after the filling, so the ids just used up count as taken.
        const QSet<int> before = profileIDs(f.model);
        const QStringList namesBefore = userNames(f.model);
        QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        const QModelIndexList rows = f.model.importUserProfiles(file);
        QStringList names;
        QSet<int> ids;
        for (const QModelIndex &row : rows) {
            TzProfileItem *item = f.model.profileByModelIndex(row);
            names << item->nativeName();
            QVERIFY(!before.contains(item->profileID()));
            ids.insert(item->profileID());
        }
        QCOMPARE(names, added);
        QCOMPARE(ids.size(), rows.size());
        // New profiles go to the end in file order. For a refused file added is empty, so the same
        // line shows that the group is unchanged.
        QCOMPARE(userNames(f.model), namesBefore + added);
        QCOMPARE(f.model.profileByID(10000)->nativeName(), QStringLiteral("Mine"));
        QCOMPARE(f.model.profileByID(30)->nativeName(), QStringLiteral("Profile 30"));
    }
};

QTEST_MAIN(tst_UserProfileExchange)
#include "tst_userprofileexchange.moc"
