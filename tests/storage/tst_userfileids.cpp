/*
 * Loads a catalogue, a user file and a recent list into a model and checks which ids the user's
 * profiles end up with. Each data row then adds a profile the way Save As does, saves the user
 * file and loads it into a second model, so the ids have to survive a round trip. Groups are
 * compared as flat strings of name and id in row order.
 */
#include "cataloguefixture.h"
#include "profilefixture.h"
#include "userfilefixture.h"

#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProfileFixture::writeFile;
using UserFileFixture::catalogueRows;
using UserFileFixture::userFile;

// Each entry is "group:profile" and must have the colon, since the second part is taken without a
// check. An empty list gives a root element without profiles.
QByteArray recentFile(const QStringList &entries)
{
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentUsedProfileSet>\n";
    for (const QString &entry : entries) {
        const QStringList ids = entry.split(QLatin1Char(':'));
        content += "<Profile><GroupID value=\"" + ids.at(0).toUtf8() + "\"/><ProfileID value=\"" + ids.at(1).toUtf8()
                   + "\"/></Profile>\n";
    }
    return content + "</RecentUsedProfileSet>\n";
}

// The user group as "name:id ..." in row order.
QString userProfiles(const TzProfileModel &model)
{
    QStringList profiles;
    const TzProfileUserGroup *user = model.groupUserDefined();
    for (int i = 0; i < user->itemCount(); ++i)
        profiles << user->item(i)->nativeName() + QLatin1Char(':') + QString::number(user->item(i)->profileID());
    return profiles.join(QLatin1Char(' '));
}

QString recentEntries(const TzProfileModel &model)
{
    QStringList entries;
    const TzProfileRecentGroup *recent = model.groupRecentUsed();
    for (int i = 0; i < recent->itemCount(); ++i) {
        int groupID = 0;
        int profileID = 0;
        recent->recentEntry(i, groupID, profileID);
        entries << QStringLiteral("%1:%2").arg(groupID).arg(profileID);
    }
    return entries.join(QLatin1Char(' '));
}

// What the settings dialog's Save As does with the model.
QModelIndex saveAs(TzProfileModel &model, const QString &name)
{
    auto *item = new TzProfileItem(&model);
    item->setProfileID(model.groupUserDefined()->nextProfileID());
    item->setNativeName(name);
    item->setModel(&model);
    return model.addUserProfile(item);
}

} // namespace

class tst_UserFileIDs : public QObject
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

    // Qt Test calls this after each data row, so a recorded message fails the test instead of
    // passing unnoticed.
    void cleanup()
    {
        QCOMPARE(ProfileFixture::MessageRecorder::take(), QStringList());
    }

    // Every profile of the file is read, the ids of the file kept where an
    // index can carry them and nothing else holds them; Save As then takes a
    // free id past the catalogue's, and all of it survives the next load.
    void noProfileIsDroppedForItsID_data()
    {
        QTest::addColumn<QList<int>>("catalogue");
        QTest::addColumn<QString>("fileIDs");
        QTest::addColumn<QString>("recent");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedRecent");
        QTest::addColumn<int>("savedAs");

        const QList<int> small = {30};
        // 65534 is kept but does not raise the next id: Save As gets 10000, not 65535.
        QTest::newRow("65534, then Save As") << small << "65534" << "3:65534" << "u0:65534" << "3:65534" << 10000;
        // Both ids are replaced in file order, 70000 by 10000 and -5 by 10001. The recent entry
        // 3:70000 follows its profile to 3:10000, while 10:30 names a catalogue profile and stays.
        QTest::newRow("70000 and -5") << small << "70000 -5" << "3:70000 10:30" << "u0:10000 u1:10001"
                                      << "3:10000 10:30" << 10002;
        QTest::newRow("70000 and -5 behind 65534") << small << "65534 70000 -5" << ""
                                                   << "u0:65534 u1:10000 u2:10001" << "" << 10002;
        // 4294967296 is 2 to the 32nd and would be 0 if cut to 32 bits; the profile gets a fresh
        // id instead.
        QTest::newRow("beyond 32 bits") << small << "4294967296" << "" << "u0:10000" << "" << 10001;
        QTest::newRow("same id twice") << small << "10007 10007" << "3:10007" << "u0:10007 u1:10008" << "3:10007"
                                       << 10009;
        QTest::newRow("catalogue up to 20000") << QList<int>{30, 20000} << "" << "" << "" << "" << 20001;
        // The catalogue holds 30, so u0 moves past 20000 to 20001, while 10003 is free and kept
        // although lower. Only the recent entry of group 3 follows u0; 10:30 still means the
        // catalogue's profile.
        QTest::newRow("an id the catalogue uses") << QList<int>{30, 20000} << "30 10003" << "3:30 10:30"
                                                  << "u0:20001 u1:10003" << "3:20001 10:30" << 20002;
        QTest::newRow("catalogue at the top of the range") << QList<int>{30, 65534} << "10000" << "" << "u0:10000"
                                                           << "" << 10001;
    }

    void noProfileIsDroppedForItsID()
    {
        QFETCH(QList<int>, catalogue);
        QFETCH(QString, fileIDs);
        QFETCH(QString, recent);
        QFETCH(QString, expected);
        QFETCH(QString, expectedRecent);
        QFETCH(int, savedAs);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::createCatalogue(db, catalogueRows(catalogue)));
        const QString users = dir.filePath(QStringLiteral("UserProfile.xml"));
        const QString recents = dir.filePath(QStringLiteral("RecentUsed.xml"));
        QVERIFY(writeFile(users, userFile(fileIDs.split(QLatin1Char(' '), Qt::SkipEmptyParts))));
        // Skipping empty parts turns an empty column into no entries at all; a single empty entry
        // would have no second part for recentFile() to take.
        QVERIFY(writeFile(recents, recentFile(recent.split(QLatin1Char(' '), Qt::SkipEmptyParts))));

        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, dir.path(), users, recents));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(userProfiles(model), expected);
        // The width differs from row to row, which shows that a renumbered profile kept the fields
        // of its own place in the file.
        for (int i = 0; i < model.groupUserDefined()->itemCount(); ++i)
            QCOMPARE(model.groupUserDefined()->item(i)->width, 640 + i);
        QCOMPARE(recentEntries(model), expectedRecent);

        const QModelIndex saved = saveAs(model, QStringLiteral("saved"));
        QVERIFY(saved.isValid());
        const TzProfileItem *item = model.profileByModelIndex(saved);
        QCOMPARE(item->nativeName(), QStringLiteral("saved"));
        QCOMPARE(item->profileID(), savedAs);
        QVERIFY(model.saveUserProfiles(users));

        TzProfileModel reloaded;
        QVERIFY(reloaded.loadProfileFromDB(db, 1, dir.path(), users, recents));
        // Without user profiles the joined text starts with a space, which trimmed() removes: ""
        // and 20001 give "saved:20001".
        QCOMPARE(userProfiles(reloaded), (expected + QStringLiteral(" saved:%1").arg(savedAs)).trimmed());
    }
};

QTEST_MAIN(tst_UserFileIDs)
#include "tst_userfileids.moc"
