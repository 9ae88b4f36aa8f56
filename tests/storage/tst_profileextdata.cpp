/*
 * Checks the whole number kept for each profile id, on its way from the model's calls through the
 * store to profileext.data and back. Tests build their own model, and those that touch the disk
 * their own temporary folder, so they share nothing but the message recorder. That recorder is
 * installed for the whole run, and cleanup() fails a test that left a message in it.
 */
#include "profilefixture.h"

#include <TzProfileExtData>
#include <TzProfileModel>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

// Indentation and line breaks belong to the expected result, since saved files are compared byte
// for byte.
QByteArray item(int profileID, int zoom)
{
    return "    <Item>\n        <ProfileID value=\"" + QByteArray::number(profileID) + "\"/>\n"
           "        <Zoom value=\"" + QByteArray::number(zoom) + "\"/>\n    </Item>\n";
}

const QByteArray Declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

} // namespace

class tst_ProfileExtData : public QObject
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

    // This runs after each data row too, so a recorded message counts against the row that caused
    // it.
    void cleanup()
    {
        const QStringList messages = ProfileFixture::MessageRecorder::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void modelForwardsToItsStore()
    {
        TzProfileModel model;
        TzProfileExtData *store = model.getProfileExtData();
        QVERIFY(store);
        QCOMPARE(store->parent(), &model);

        // An id without an entry reads as 1. A stored 0 is therefore a real value and differs from
        // having no entry.
        QCOMPARE(model.getprofileextdata(10000), 1);
        QVERIFY(model.addprofileextdata(10000, 0));
        QCOMPARE(model.getprofileextdata(10000), 0);
        QVERIFY(model.addprofileextdata(10000, 4));
        QVERIFY(model.addprofileextdata(10000, 5));
        QCOMPARE(store->valueFor(10000), 5);

        // Removing an unknown id succeeds and leaves the other entries alone.
        QVERIFY(model.removeprofileextdata(10001));
        QCOMPARE(model.getprofileextdata(10000), 5);
        QVERIFY(model.removeprofileextdata(10000));
        QCOMPARE(model.getprofileextdata(10000), 1);
    }

    // Ascending ids, ids below 1 left out, every value kept as it is.
    void savedFileListsEntriesInIDOrder()
    {
        QTemporaryDir dir;
        TzProfileModel model;
        // The ids go in as 7, 3, 5, 0, -4 and come out as 3, 5, 7. The limit concerns ids alone:
        // the value -2 is written as it is.
        model.addprofileextdata(7, 0);
        model.addprofileextdata(3, 4);
        model.addprofileextdata(5, -2);
        model.addprofileextdata(0, 5);
        model.addprofileextdata(-4, 5);
        QVERIFY(model.saveprofileextdata(dir.path()));

        QCOMPARE(readFile(dir.filePath(QStringLiteral("profileext.data"))),
                 Declaration + "<UsedProfileZoom>\n" + item(3, 4) + item(5, -2) + item(7, 0) + "</UsedProfileZoom>\n");
    }

    void emptyStoreSavesEmptyRoot()
    {
        QTemporaryDir dir;
        TzProfileModel model;
        QVERIFY(model.saveprofileextdata(dir.path()));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("profileext.data"))), Declaration + "<UsedProfileZoom/>\n");
    }

    // Loading merges into the store; of two entries for one id the first wins.
    void loadMergesFileIntoStore()
    {
        QTemporaryDir dir;
        // Neither the root's name nor the depth of an Item matters. For 10001 the nested entry
        // comes first, so 4 replaces the stored 5 and the later 0 is ignored. A missing Zoom and
        // the word five both read as 0, not as the 1 of an id without an entry. Id 20000 is not in
        // the file and keeps its 5.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("profileext.data")),
                          "<AnyRoot><Group>"
                          "<Item><ProfileID value=\"10001\"/><Zoom value=\"4\"/></Item>"
                          "</Group>"
                          "<Item><ProfileID value=\"10001\"/><Zoom value=\"0\"/></Item>"
                          "<Item><ProfileID value=\"10002\"/></Item>"
                          "<Item><ProfileID value=\"10003\"/><Zoom value=\"five\"/></Item>"
                          "</AnyRoot>"));
        TzProfileModel model;
        model.addprofileextdata(10001, 5);
        model.addprofileextdata(20000, 5);
        QVERIFY(model.loadprofileextdata(dir.path()));

        QCOMPARE(model.getprofileextdata(10001), 4);
        QCOMPARE(model.getprofileextdata(10002), 0);
        QCOMPARE(model.getprofileextdata(10003), 0);
        QCOMPARE(model.getprofileextdata(20000), 5);
    }

    void roundTrip()
    {
        QTemporaryDir dir;
        TzProfileModel written;
        // None of the three values is 1, so an entry lost on the way would show.
        written.addprofileextdata(10000, 0);
        written.addprofileextdata(10001, 4);
        written.addprofileextdata(10002, 5);
        written.saveprofileextdata(dir.path());

        TzProfileModel read;
        read.loadprofileextdata(dir.path());
        QCOMPARE(read.getprofileextdata(10000), 0);
        QCOMPARE(read.getprofileextdata(10001), 4);
        QCOMPARE(read.getprofileextdata(10002), 5);
    }

    void brokenFilesLeaveStoreAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");

        // These are 50000 open tags, one inside the other and none closed, which is hard on a
        // reader that calls itself for each level.
        QByteArray deep;
        for (int i = 0; i < 50000; ++i)
            deep += "<Item>";
        QTest::newRow("not XML") << QByteArray("ProfileID=1 Zoom=4");
        // The entry for id 5 is complete up to its Zoom, yet its 4 must not reach the store,
        // because the document breaks off afterwards.
        QTest::newRow("truncated") << QByteArray("<UsedProfileZoom><Item><ProfileID value=\"5\"/><Zoom value=\"4\"/>");
        QTest::newRow("entity declaration")
            << QByteArray("<!DOCTYPE z [<!ENTITY four \"4\">]><UsedProfileZoom><Item><ProfileID value=\"5\"/>"
                          "<Zoom value=\"&four;\"/></Item></UsedProfileZoom>");
        QTest::newRow("deeply nested") << deep;
    }

    void brokenFilesLeaveStoreAsItWas()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("profileext.data")), content));
        TzProfileModel model;
        model.addprofileextdata(5, 0);
        // Loading reports success even though nothing could be read; the stored 0 for id 5 shows
        // that the file had no effect.
        QVERIFY(model.loadprofileextdata(dir.path()));
        QCOMPARE(model.getprofileextdata(5), 0);

        // The next save keeps the unreadable file next to the new one.
        QVERIFY(model.saveprofileextdata(dir.path()));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("profileext.data.unreadable"))), content);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("profileext.data"))),
                 Declaration + "<UsedProfileZoom>\n" + item(5, 0) + "</UsedProfileZoom>\n");
    }

    void missingFolderChangesNothing()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing"));
        TzProfileModel model;
        model.addprofileextdata(5, 4);
        // A file that is not there counts as nothing to load, while saving fails and does not
        // create the folder.
        QVERIFY(model.loadprofileextdata(missing));
        QVERIFY(!model.saveprofileextdata(missing));
        QCOMPARE(model.getprofileextdata(5), 4);
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_MAIN(tst_ProfileExtData)
#include "tst_profileextdata.moc"
