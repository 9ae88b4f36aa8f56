/*
 * Loads catalogues into a TzProfileModel and compares the resulting rows, profiles and fields with
 * what the SQLite tables hold. The loader meets two kinds of input: the sample catalogue that
 * comes with the project, and small databases that the helpers below write into a temporary folder
 * from insert statements. The data-driven tests hand such statements and a set number to
 * loadProfileFromDB, and shown() flattens the model into one line of text to compare. A message
 * handler installed before the first test stays in place to the end, and cleanup() empties its
 * list after each run, so a message from Qt or the library fails the test that caused it.
 */
#include "cataloguefixture.h"
#include "profilefixture.h"

#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

// The folder comes from a macro that the build has to define as a quoted string literal, because
// QStringLiteral accepts nothing else.
QString sampleDir()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR);
}

QString sampleCatalogue()
{
    return sampleDir() + QStringLiteral("/catalogue.db");
}

QString sampleIcons()
{
    return sampleDir() + QStringLiteral("/icons");
}

// A profile_group row. QString::arg fills both places of a repeated marker, so group(1, "Top")
// also gives the description 'about Top' and the icon 'g1.png'. The name goes into the SQL
// unescaped and must not hold a single quote or a marker such as %3, which the next arg would
// replace.
QString group(int id, const QString &name, int osRestraint = 0, int flags = 0)
{
    return QStringLiteral("insert into profile_group (id, name, description, icon, os_restraint, flags) "
                          "values (%1, '%2', 'about %2', 'g%1.png', %3, %4)")
        .arg(id)
        .arg(name)
        .arg(osRestraint)
        .arg(flags);
}

// Puts a group into a set. With visible 0 the group is loaded, and can serve as a sub-group, but
// gets no top-level row. The sequence orders the rows of the set.
QString include(int setID, int groupID, int visible, int sequence)
{
    return QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                          "values (%1, %2, %3, %4)")
        .arg(setID)
        .arg(groupID)
        .arg(visible)
        .arg(sequence);
}

// Hangs a group under another. The sequence is the place of the sub-group among the parent's
// direct profiles: 0 puts its profiles first, 1 puts them after the first direct profile, whatever
// sequence numbers the links themselves carry.
QString subGroup(int parentID, int childID, int sequence)
{
    return QStringLiteral("insert into profile_group_group (parent_id, child_id, sequence) values (%1, %2, %3)")
        .arg(parentID)
        .arg(childID)
        .arg(sequence);
}

// A profile with just an id, a name and its system restriction. The columns left out keep the
// table's defaults, and the loader has to cope with them.
QString profile(int id, int osRestraint = 0)
{
    return QStringLiteral("insert into profile_item (id, name, os_restraint) values (%1, 'p%1', %2)")
        .arg(id)
        .arg(osRestraint);
}

// Links a profile to a group. A profile that no link names is not loaded, so a test that expects
// one needs this row beside profile().
QString link(int groupID, int profileID, int sequence)
{
    return QStringLiteral("insert into profile_group_item (group_id, item_id, sequence) values (%1, %2, %3)")
        .arg(groupID)
        .arg(profileID)
        .arg(sequence);
}

// Takes a profile out of what one group shows, for one set only. The profile stays in other groups
// and in other sets.
QString exclude(int setID, int groupID, int profileID)
{
    return QStringLiteral("insert into profile_set_item_exclusive (set_id, group_id, item_id) values (%1, %2, %3)")
        .arg(setID)
        .arg(groupID)
        .arg(profileID);
}

// The top-level rows and what each shows, as "Name[id,id] Name[]".
QString shown(const TzProfileModel &model)
{
    // An index without a profile is written as "null", so it shows up as a difference in the
    // comparison instead of ending the test program. A model without rows gives an empty text,
    // which some tests expect.
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        QStringList ids;
        for (int i = 0; i < model.rowCount(groupIndex); ++i) {
            const TzProfileItem *item = model.profileByModelIndex(model.index(i, 0, groupIndex));
            ids.append(item ? QString::number(item->profileID()) : QStringLiteral("null"));
        }
        groups.append(model.groupByModelIndex(groupIndex)->nativeName() + QLatin1Char('[')
                      + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return groups.join(QLatin1Char(' '));
}

QStringList topLevelNames(const TzProfileModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.groupByModelIndex(model.index(row, 0))->nativeName());
    return names;
}

// Goes by itemCount(), so profiles that come in through sub-groups are listed too. A null group
// gives an empty list instead of a crash, which lets callers pass the result of a lookup directly.
QStringList shownNames(const TzProfileGroup *group)
{
    QStringList names;
    for (int i = 0; group && i < group->itemCount(); ++i)
        names.append(group->item(i)->nativeName());
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of the slot with the same name plus "_data". The column names and types given to addColumn must
// match those that QFETCH asks for.
class tst_CatalogueLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed ahead of the first load, so that messages of the very first connection are
        // recorded as well.
        ProfileFixture::MessageRecorder::install();
        QVERIFY2(QFileInfo::exists(sampleCatalogue()), qPrintable(sampleCatalogue()));
    }

    void cleanupTestCase()
    {
        // Puts back the handler that was active before, to which the recorder has been passing the
        // messages on.
        ProfileFixture::MessageRecorder::uninstall();
    }

    // Runs after each data row, not just after each test. take() empties the list as it reads it,
    // so a message is charged to the row that caused it and does not fail the ones after it.
    void cleanup()
    {
        const QStringList messages = ProfileFixture::MessageRecorder::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void sampleCatalogueLoads_data()
    {
        QTest::addColumn<int>("setID");
        QTest::addColumn<QStringList>("topLevel");

        // The five rows both editions begin with. The first three are the special groups, and
        // sampleCatalogueLoads() relies on them being rows 0 to 2.
        const QStringList common = {QStringLiteral("All Profiles"), QStringLiteral("Recent Used"),
                                    QStringLiteral("User Defined"), QStringLiteral("General Video"),
                                    QStringLiteral("HD Video")};
        QTest::newRow("full edition")
            << 1
            << common + QStringList({QStringLiteral("4K Ultra HD"), QStringLiteral("Web Video"), QStringLiteral("Audio"),
                                     QStringLiteral("3D Video"), QStringLiteral("Apple iPhone & iPad"),
                                     QStringLiteral("Samsung Galaxy"), QStringLiteral("Android Phones"),
                                     QStringLiteral("Tablets"), QStringLiteral("Game Consoles"),
                                     QStringLiteral("TV Sets"), QStringLiteral("Legacy Devices"),
                                     QStringLiteral("DVD & Video CD")});
        // The lite edition keeps the order of the full one but has no rows for "4K Ultra HD", "3D
        // Video", "Game Consoles", "TV Sets", "Legacy Devices" and "DVD & Video CD".
        QTest::newRow("lite edition")
            << 2
            << common + QStringList({QStringLiteral("Web Video"), QStringLiteral("Audio"),
                                     QStringLiteral("Apple iPhone & iPad"), QStringLiteral("Samsung Galaxy"),
                                     QStringLiteral("Android Phones"), QStringLiteral("Tablets")});
    }

    void sampleCatalogueLoads()
    {
        QFETCH(int, setID);
        QFETCH(QStringList, topLevel);
        QTemporaryDir dir;

        TzProfileModel model;
        // Attached while the model is still empty, so that it watches the rows being added during
        // the load. It is declared after the model and therefore destroyed before it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Neither user file exists in the new temporary folder. The load has to succeed all the
        // same, with empty "Recent Used" and "User Defined" groups.
        QVERIFY(model.loadProfileFromDB(sampleCatalogue(), setID, sampleIcons(),
                                        dir.filePath(QStringLiteral("UserProfile.xml")),
                                        dir.filePath(QStringLiteral("RecentUsed.xml"))));
        QCOMPARE(topLevelNames(model), topLevel);
        QVERIFY(model.groupAll());
        QVERIFY(model.groupRecentUsed());
        QVERIFY(model.groupUserDefined());
        // A profile linked from several groups counts once on both sides.
        QCOMPARE(model.groupAll()->itemCount(), model.cachedItemCount());
        QVERIFY(!model.moreIcon().isNull());
        QVERIFY(!model.cudaIcon().isNull());
        QVERIFY(!model.atiIcon().isNull());

        // Every profile of the sample has its icons, and every visible group
        // apart from the special ones shows something.
        for (int i = 0; i < model.cachedItemCount(); ++i) {
            const TzProfileItem *item = model.cachedItemByIndex(i);
            QVERIFY2(!item->icon().isNull() && !item->iconLarge().isNull(), qPrintable(item->nativeName()));
        }
        // Starts at 3 because rows 1 and 2 are "Recent Used" and "User Defined", which have
        // nothing to show without user files. topLevel.at(row) names the right group, as the
        // comparison of the names above has already passed.
        for (int row = 3; row < model.rowCount(); ++row)
            QVERIFY2(model.rowCount(model.index(row, 0)) > 0, qPrintable(topLevel.at(row)));
        // Restricted to another operating system: the group and its profiles.
        QVERIFY(!model.groupByNativeName(QStringLiteral("Mac Editing")));
        QVERIFY(!model.groupAll()->findProfileByName(QStringLiteral("MOV for Editing (Uncompressed)")));
    }

    void fullEditionContent()
    {
        TzProfileModel model;
        // Empty names for the two user files are accepted and do not make the load fail.
        QVERIFY(model.loadProfileFromDB(sampleCatalogue(), 1, sampleIcons(), QString(), QString()));
        // A lower bound rather than the exact number, so profiles can be added to the sample
        // without touching this test.
        QVERIFY(model.cachedItemCount() >= 150);
        // This group belongs to the full edition alone; liteEditionExcludesProfiles() checks that
        // it is absent there.
        QVERIFY(model.groupByID(65));
        QVERIFY(model.groupByNativeName(QStringLiteral("3D Video"))->is3DGroup());
        const TzProfileItem *stereo = model.groupAll()->findProfileByName(QStringLiteral("3D MP4 Side by Side (1080p)"));
        QVERIFY(stereo && stereo->is3DProfile());
        QCOMPARE(stereo->output3D, 2);

        // A device family lists its models' profiles in model order.
        const QStringList apple = shownNames(model.groupByNativeName(QStringLiteral("Apple iPhone & iPad")));
        QVERIFY(apple.indexOf(QStringLiteral("iPhone 15 Pro HD Video (1080p)"))
                < apple.indexOf(QStringLiteral("iPhone SE HD Video (1080p)")));
        QVERIFY(apple.contains(QStringLiteral("iPad Pro HEVC 4K Video")));
        // The full edition leaves that profile out of "Tablets" only.
        const QStringList tablets = shownNames(model.groupByNativeName(QStringLiteral("Tablets")));
        QVERIFY(!tablets.contains(QStringLiteral("iPad Pro HEVC 4K Video")));
        QVERIFY(tablets.contains(QStringLiteral("iPad Pro HD Video (1080p)")));

        const TzProfileItem *mp3 = model.groupAll()->findProfileByName(QStringLiteral("MP3 Audio"));
        QVERIFY(mp3);
        QCOMPARE(mp3->audioFormat, 1);
        QCOMPARE(mp3->audioBitRate, 192000);
        // An audio profile offers no video codecs to choose from, so the list stays empty.
        QVERIFY(mp3->videoCodecs.isEmpty());
        const TzProfileItem *phone = model.groupAll()->findProfileByName(QStringLiteral("Galaxy S24 HD Video (1080p)"));
        QVERIFY(phone && phone->isCUDASupportVideoCodec(phone->videoCodecName));
        QCOMPARE(phone->resolutions.split(QLatin1Char(',')).first(), QStringLiteral("1920*1080"));
        // The choices are separated by commas, and each is a value and its label around a $: 0
        // with "Keep Original", then 23 with "23.976". Only the start of the list is fixed here.
        QVERIFY(phone->frameRates.startsWith(QStringLiteral("0$Keep Original,23$23.976")));
        QCOMPARE(model.groupAll()->findProfileByName(QStringLiteral("MP4 Video (H.264)"))->keepOriFrameRate, 1);
    }

    void liteEditionExcludesProfiles()
    {
        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(sampleCatalogue(), 2, sampleIcons(), QString(), QString()));
        // Loaded while the first model is still alive, so one load must not get in the way of
        // another. A message from Qt about a connection name used twice would fail the test in
        // cleanup().
        TzProfileModel full;
        QVERIFY(full.loadProfileFromDB(sampleCatalogue(), 1, sampleIcons(), QString(), QString()));
        QVERIFY(model.cachedItemCount() < full.cachedItemCount());
        QVERIFY(!model.groupByID(65));

        // No link left: not loaded at all.
        QVERIFY(!model.groupAll()->findProfileByName(QStringLiteral("HEVC Video (H.265)")));
        QVERIFY(!model.groupAll()->findProfileByName(QStringLiteral("iPhone 15 Pro HEVC 4K Video")));
        // Left out of what a top-level group shows, whichever sub-group brings
        // them in, but still loaded and shown elsewhere.
        const QString retina = QStringLiteral("iPad Air Retina Video (2048x1536)");
        QVERIFY(!shownNames(model.groupByNativeName(QStringLiteral("Tablets"))).contains(retina));
        QVERIFY(shownNames(model.groupByNativeName(QStringLiteral("Apple iPhone & iPad"))).contains(retina));
        QVERIFY(!shownNames(model.groupByNativeName(QStringLiteral("Audio"))).contains(QStringLiteral("FLAC Audio")));
        QVERIFY(model.groupAll()->findProfileByName(QStringLiteral("FLAC Audio")));
    }

    // The statements of a row run in the given order on a database whose tables createCatalogue
    // has made. That order matters, since the order of the rows in a table decides some of the
    // results. The expected text is in the format of shown().
    void loaderBuildsTree_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("setID");
        QTest::addColumn<QString>("expected");

        // Group 2 is not visible and so has no row of its own. Its profiles 11 and 12 appear
        // inside "Top" where the sub-group stands, at 0, ahead of the direct profiles 13 and 14.
        QTest::newRow("sub-group expands at its sequence")
            << QStringList({group(1, QStringLiteral("Top")), group(2, QStringLiteral("Sub")), include(1, 1, 1, 0),
                            include(1, 2, 0, 1), subGroup(1, 2, 0), profile(11), profile(12), profile(13),
                            profile(14), link(2, 11, 0), link(2, 12, 1), link(1, 13, 1), link(1, 14, 2)})
            << 1 << QStringLiteral("Top[11,12,13,14]");
        // Written in the order 3, 1, 2 with the sequences 0, 2, 1, the groups come out as C, B, A.
        // Groups without profiles keep their rows.
        QTest::newRow("rows follow the set's sequence")
            << QStringList({group(1, QStringLiteral("A")), group(2, QStringLiteral("B")), group(3, QStringLiteral("C")),
                            include(1, 3, 1, 0), include(1, 1, 1, 2), include(1, 2, 1, 1)})
            << 1 << QStringLiteral("C[] B[] A[]");
        // "B" is skipped for its restriction 2, while "C" with 3 loads. Profile 20 is linked from
        // "B" alone and still turns up under "All Profiles". Profile 23 carries the restriction
        // itself and is missing everywhere, although "A" links it.
        QTest::newRow("restricted group is skipped, its profiles still load")
            << QStringList({group(1, QStringLiteral("A")), group(2, QStringLiteral("B"), 2),
                            group(3, QStringLiteral("C"), 3), group(4, QStringLiteral("All Profiles")),
                            include(1, 4, 1, 0), include(1, 1, 1, 1), include(1, 2, 1, 2), include(1, 3, 1, 3),
                            profile(20), profile(21), profile(22), profile(23, 2), link(2, 20, 0), link(1, 21, 0),
                            link(3, 22, 0), link(1, 23, 1)})
            << 1 << QStringLiteral("All Profiles[20,21,22] A[21] C[22]");
        // Profile 40 leaves G7 but stays in G8 and "All Profiles". The second exclusion belongs to
        // set 2 and must not touch 41 in set 1. "All Profiles" has id 9 here and 4 in the row
        // above: the special group is known by its name, not by its id or place.
        QTest::newRow("exclusion drops one link only")
            << QStringList({group(7, QStringLiteral("G7")), group(8, QStringLiteral("G8")),
                            group(9, QStringLiteral("All Profiles")), include(1, 7, 1, 0), include(1, 8, 1, 1),
                            include(1, 9, 1, 2), profile(40), profile(41), link(7, 40, 0), link(7, 41, 1),
                            link(8, 40, 0), exclude(1, 7, 40), exclude(2, 7, 41)})
            << 1 << QStringLiteral("G7[41] G8[40] All Profiles[40,41]");
        // The exclusion names "Top", although profile 50 is linked only from "Sub". It disappears
        // from the expanded content of "Top", while the row of "Sub" itself keeps it.
        QTest::newRow("top-level exclusion reaches into sub-groups")
            << QStringList({group(3, QStringLiteral("Top")), group(4, QStringLiteral("Sub")), include(1, 3, 1, 0),
                            include(1, 4, 1, 1), subGroup(3, 4, 0), profile(50), profile(51), link(4, 50, 0),
                            link(3, 51, 1), exclude(1, 3, 50)})
            << 1 << QStringLiteral("Top[51] Sub[50]");
        // Set 2 orders B before A. Profile 5 stays in A because its exclusion is one of set 1.
        QTest::newRow("other sets are ignored")
            << QStringList({group(1, QStringLiteral("A")), group(2, QStringLiteral("B")), include(1, 1, 1, 0),
                            include(2, 2, 1, 0), include(2, 1, 1, 1), profile(5), link(1, 5, 0), link(2, 5, 0),
                            exclude(1, 1, 5)})
            << 2 << QStringLiteral("B[5] A[5]");
        // Set 3 does not occur in the file. That is no error: the load succeeds and leaves the
        // model without rows.
        QTest::newRow("set without groups") << QStringList({group(1, QStringLiteral("A")), include(1, 1, 1, 0)})
                                            << 3 << QString();
        // Group 99 and profile 98 do not exist. The inclusion, the sub-group and the links that
        // name them are passed over one by one, and the single complete link, from A to 5,
        // survives.
        QTest::newRow("rows naming missing groups and profiles")
            << QStringList({group(1, QStringLiteral("A")), include(1, 1, 1, 0), include(1, 99, 1, 1),
                            subGroup(1, 99, 0), profile(5), link(1, 5, 1), link(1, 98, 2), link(99, 5, 0)})
            << 1 << QStringLiteral("A[5]");
        // Text in an id column never reaches a query: it reads as 0 and names
        // nothing, instead of widening "where id=(...)" to every group.
        QTest::newRow("text in id columns")
            << QStringList({group(1, QStringLiteral("A")), group(2, QStringLiteral("B")), include(1, 1, 1, 0),
                            QStringLiteral("insert into profile_set_group_inclusive values (1, '2) or (1=1', 1, 1)"),
                            profile(5), profile(6), link(1, 5, 0),
                            QStringLiteral("insert into profile_group_item values (1, '6) or (1=1', 1)")})
            << 1 << QStringLiteral("A[5]");
        // Cut down to 32 bits, 4294967301 would be profile 5 and 4294967297
        // group 1.
        QTest::newRow("exclusions with 64-bit ids match nothing")
            << QStringList({group(1, QStringLiteral("Top")), group(2, QStringLiteral("Sub")), include(1, 1, 1, 0),
                            include(1, 2, 0, 1), subGroup(1, 2, 0), profile(5), profile(6), link(2, 5, 0),
                            link(1, 6, 1),
                            QStringLiteral("insert into profile_set_item_exclusive values (1, 1, 4294967301)"),
                            QStringLiteral("insert into profile_set_item_exclusive values (1, 4294967297, 6)")})
            << 1 << QStringLiteral("Top[5,6]");

        // The rows and their order are those of the loader's queries,
        // whatever indexes or column types the file has: profiles in the order
        // of "where id in (...)", links of one group with equal sequence
        // numbers in the order of "order by sequence".
        const QStringList tree = {group(1, QStringLiteral("Top")), group(2, QStringLiteral("Sub")),
                                  group(3, QStringLiteral("All Profiles")), include(1, 1, 1, 0), include(1, 2, 0, 1),
                                  include(1, 3, 1, 2), subGroup(1, 2, 1)};
        // The order of writing is the point here: group 1 has 13, 11 and 12, all with sequence 0,
        // and then 14 with 2. Group 2 has 15 and 16.
        const QStringList tiedLinks = {link(1, 13, 0), link(2, 15, 0), link(1, 11, 0), link(1, 12, 0),
                                       link(1, 14, 2), link(2, 16, 0)};
        // Written out of order on purpose: the table has a key on the id, so the query returns
        // them by id, and "All Profiles" lists 11 to 16.
        const QStringList profiles = {profile(16), profile(14), profile(11), profile(15), profile(12), profile(13)};
        // The direct links of "Top" come as 13, 11, 12, 14, with the ties in the order written.
        // The sub-group has sequence 1, so 15 and 16 go in after the first direct profile, which
        // gives 13, 15, 16, 11, 12, 14.
        const QString tied = QStringLiteral("Top[13,15,16,11,12,14] All Profiles[11,12,13,14,15,16]");
        QTest::newRow("ties") << tree + tiedLinks + profiles << 1 << tied;
        // Entries that are equal in both columns of this index stay in row order, so 13, 11, 12
        // come out as they do without it.
        QTest::newRow("ties, sequence indexed")
            << tree + tiedLinks + profiles
                   + QStringList({QStringLiteral("create index by_sequence on profile_group_item (sequence, group_id)")})
            << 1 << tied;
        // This index delivers the links of a group by profile id, so the ties become 11, 12, 13.
        // The sub-group again follows the first of them: 11, 15, 16, 12, 13, 14.
        QTest::newRow("ties, group and profile indexed")
            << tree + tiedLinks + profiles
                   + QStringList({QStringLiteral("create index by_group on profile_group_item (group_id, item_id)")})
            << 1 << QStringLiteral("Top[11,15,16,12,13,14] All Profiles[11,12,13,14,15,16]");

        // Without a key the profiles come in the order they were written,
        // with an index on the id in the order of the ids.
        const QStringList untyped = {
            QStringLiteral("drop table profile_item"),
            QStringLiteral("create table profile_item (id, name, description, icon, icon_large, format_ext, "
                           "format_name, audio_format, video_codec_name, width, height, keep_ori_frame_rate, "
                           "frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
                           "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, "
                           "sample_rates, channels, audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", "
                           "\"3d_switch_LR\", flags)")};
        // These statements must follow the ones that drop and create profile_item again, or the
        // profiles would be lost with the old table. The links have distinct sequence numbers, so
        // "Top" shows 30, 10, 20 in both rows below and only "All Profiles" can differ.
        const QStringList rowOrder = {link(1, 30, 0), link(1, 10, 1), link(1, 20, 2), profile(30), profile(10),
                                      profile(20)};
        QTest::newRow("profiles without a key") << tree + untyped + rowOrder << 1
                                                << QStringLiteral("Top[30,10,20] All Profiles[30,10,20]");
        // With the index the query returns 10, 20, 30, and "All Profiles" follows it, while "Top"
        // keeps the order of its links.
        QTest::newRow("profiles with an index on the id")
            << tree + untyped + rowOrder
                   + QStringList({QStringLiteral("create index by_id on profile_item (id)")})
            << 1 << QStringLiteral("Top[30,10,20] All Profiles[10,20,30]");

        // Of two group rows with one id the first that "where id=(?)" meets
        // becomes the group.
        const QStringList twoRowsOneID = {
            QStringLiteral("drop table profile_group"),
            QStringLiteral("create table profile_group (id, name, description, icon, os_restraint, flags)"),
            group(1, QStringLiteral("Second")), group(1, QStringLiteral("First")), include(1, 1, 1, 0)};
        // Without an index the rows are met as they were written, and "Second" was written first.
        QTest::newRow("group rows of one id") << twoRowsOneID << 1 << QStringLiteral("Second[]");
        // The index sorts rows of equal id by name, so "First" is met before "Second" and becomes
        // the group.
        QTest::newRow("group rows of one id, indexed with the name")
            << twoRowsOneID + QStringList({QStringLiteral("create index by_name on profile_group (id, name)")}) << 1
            << QStringLiteral("First[]");

        // Values of other storage classes compare as SQLite compares them:
        // texts sort after numbers (and read as sequence 0), and a text
        // column matches the ids as texts.
        const QStringList flat = {group(1, QStringLiteral("Top")), group(3, QStringLiteral("All Profiles")),
                                  include(1, 1, 1, 0), include(1, 3, 1, 1)};
        // The link with the text 'a' reads as 0, yet profile 11 stays behind 12 and 13, because
        // the loader keeps the order of the query and does not sort again by the number it read.
        // Profiles 14 to 16 have no link in this table and are not loaded.
        QTest::newRow("text sequence")
            << flat + profiles
                   + QStringList({QStringLiteral("drop table profile_group_item"),
                                  QStringLiteral("create table profile_group_item (group_id, item_id, sequence)"),
                                  QStringLiteral("insert into profile_group_item values (1, 11, 'a')"),
                                  link(1, 12, 0), link(1, 13, 1)})
            << 1 << QStringLiteral("Top[12,13,11] All Profiles[11,12,13]");
        // The text column stores the group id 1 as '1', which still has to match group 1. Group 4
        // does not exist, so its link brings nothing in and profile 13 is not loaded.
        QTest::newRow("group ids as text")
            << tree + profiles
                   + QStringList({QStringLiteral("drop table profile_group_item"),
                                  QStringLiteral("create table profile_group_item (group_id text, item_id, sequence)"),
                                  link(1, 12, 1), link(1, 11, 0), link(4, 13, 0)})
            << 1 << QStringLiteral("Top[11,12] All Profiles[11,12]");
    }

    void loaderBuildsTree()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, setID);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::createCatalogue(db, rows));

        TzProfileModel model;
        // The icon folder is the temporary one, which holds no images. Missing icons must neither
        // fail the load nor cause a message.
        QVERIFY(model.loadProfileFromDB(db, setID, dir.path(), QString(), QString()));
        QCOMPARE(shown(model), expected);
    }

    void profileColumnsMapOntoFields_data()
    {
        QTest::addColumn<int>("switchValue");
        QTest::addColumn<bool>("switchLR");

        QTest::newRow("switch 1 is on") << 1 << true;
        // Only the value 1 turns the switch on. Reading the column as "not zero" would pass the
        // other two rows and fail this one.
        QTest::newRow("switch 2 is off") << 2 << false;
        QTest::newRow("switch 0 is off") << 0 << false;
    }

    // Gives the columns of one group and one profile recognisable values and reads them back from
    // the fields, so a column that lands in its neighbour's field shows.
    void profileColumnsMapOntoFields()
    {
        QFETCH(int, switchValue);
        QFETCH(bool, switchLR);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        // The inserts without a column list depend on the column order of the fixture's tables:
        // the channel count 6, for example, stands before the audio bit rate 192000. A column
        // added or moved there has to be followed here.
        QVERIFY(CatalogueFixture::createCatalogue(
            db, {QStringLiteral("insert into profile_group values (4, '  Spaced Group ', ' about ', 'group.png', 0, 1)"),
                 include(1, 4, 1, 0), link(4, 77, 0),
                 QStringLiteral("insert into profile_item values (77, '  Phone \u20ac  ', ' Beschreibung \u4e2d ', "
                                "'small.png', 'large.png', 'm4v', 'ipod', 3, 'libx264', 1280, 720, 1, 30, 2500, "
                                "'aac', 48000, 6, 192000, 'x=1', 'libx264$H.264', '1280*720,640*360', '30$29.97', "
                                "'2500$2500 kbps', 'aac$AAC', '48000$48000 Hz', '6$5.1', '192000$192 kbps', 0, "
                                "12, 25, %1, 5)")
                     .arg(switchValue)}));
        // Width and height differ, so a swapped or rescaled size would show in the comparisons
        // below.
        QImage image(10, 8, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // Only the large icon and the group's icon are written. "small.png" is named in the
        // catalogue but does not exist.
        QVERIFY(image.save(dir.filePath(QStringLiteral("large.png"))));
        QVERIFY(image.save(dir.filePath(QStringLiteral("group.png"))));

        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, dir.path(), QString(), QString()));
        const TzProfileGroup *loadedGroup = model.groupByID(4);
        QVERIFY(loadedGroup);
        // The texts of a group keep their spaces at both ends, while those of a profile are
        // trimmed, as the checks of the item below show.
        QCOMPARE(loadedGroup->nativeName(), QStringLiteral("  Spaced Group "));
        QCOMPARE(loadedGroup->nativeDescription(), QStringLiteral(" about "));
        QCOMPARE(loadedGroup->getFlags(), 1);
        QCOMPARE(loadedGroup->icon().size(), QSize(10, 8));
        QCOMPARE(loadedGroup->model(), &model);

        const TzProfileItem *item = model.profileByID(77);
        QVERIFY(item);
        QCOMPARE(item->model(), &model);
        // The model is the parent of the item and thus deletes it along with itself.
        QCOMPARE(item->parent(), &model);
        // Trimmed at both ends. The euro sign, and the Chinese character in the description, show
        // that text beyond Latin-1 survives the way through the database.
        QCOMPARE(item->nativeName(), QStringLiteral("Phone \u20ac"));
        QCOMPARE(item->nativeDescription(), QStringLiteral("Beschreibung \u4e2d"));
        QCOMPARE(item->iconFile, QStringLiteral("small.png"));
        QCOMPARE(item->iconLargeFile, QStringLiteral("large.png"));
        // The missing file leaves a null icon, but the file name read from the catalogue is kept
        // in iconFile.
        QVERIFY(item->icon().isNull());
        QCOMPARE(item->iconLarge().size(), QSize(10, 8));
        QCOMPARE(item->formatExt, QStringLiteral("m4v"));
        QCOMPARE(item->formatName, QStringLiteral("ipod"));
        QCOMPARE(item->audioFormat, 3);
        QCOMPARE(item->videoCodecName, QStringLiteral("libx264"));
        QCOMPARE(item->width, 1280);
        QCOMPARE(item->height, 720);
        QCOMPARE(item->keepOriFrameRate, 1);
        QCOMPARE(item->frameRate, 30);
        QCOMPARE(item->videoBitRate, 2500);
        QCOMPARE(item->audioCodecName, QStringLiteral("aac"));
        QCOMPARE(item->sampleRate, 48000);
        QCOMPARE(item->channel, 6);
        QCOMPARE(item->audioBitRate, 192000);
        QCOMPARE(item->extraParam, QStringLiteral("x=1"));
        QCOMPARE(item->videoCodecs, QStringLiteral("libx264$H.264"));
        QCOMPARE(item->resolutions, QStringLiteral("1280*720,640*360"));
        QCOMPARE(item->frameRates, QStringLiteral("30$29.97"));
        QCOMPARE(item->videoBitRates, QStringLiteral("2500$2500 kbps"));
        QCOMPARE(item->audioCodecs, QStringLiteral("aac$AAC"));
        QCOMPARE(item->sampleRates, QStringLiteral("48000$48000 Hz"));
        QCOMPARE(item->channels, QStringLiteral("6$5.1"));
        QCOMPARE(item->audioBitRates, QStringLiteral("192000$192 kbps"));
        QCOMPARE(item->output3D, 12);
        QCOMPARE(item->depth3D, 25);
        QCOMPARE(item->switchLR3D, switchLR);
        QCOMPARE(item->getFlags(), 5);
        // The catalogue has no columns for the display ratio, so both fields must still hold their
        // initial 0 after the load.
        QCOMPARE(item->displayRatioWidth, 0);
        QCOMPARE(item->displayRatioHeight, 0);
    }

    // After the catalogue: the user's profiles into "User Defined" (shown
    // after the catalogue's under "All Profiles"), the recent list into
    // "Recent Used".
    void userFilesAreReadAfterTheCatalogue()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::createCatalogue(
            db, {group(1, QStringLiteral("All Profiles")), group(2, QStringLiteral("Recent Used")),
                 group(3, QStringLiteral("User Defined")), group(10, QStringLiteral("Phones")), include(1, 1, 1, 0),
                 include(1, 2, 1, 1), include(1, 3, 1, 2), include(1, 10, 1, 3), profile(30), link(10, 30, 0)}));
        const QString userFile = dir.filePath(QStringLiteral("UserProfile.xml"));
        const QString recentFile = dir.filePath(QStringLiteral("RecentUsed.xml"));
        {
            // The source model is gone before the load begins, so what the second model shows can
            // only come from the files.
            TzProfileModel source;
            TzProfileUserGroup *userGroup = ProfileFixture::addUserGroup(&source);
            // Saved as 10003, then 10001. The load has to keep this order and not sort by id.
            ProfileFixture::addUserProfile(&source, userGroup, 10003, 1, QStringLiteral("Mine"));
            ProfileFixture::addUserProfile(&source, userGroup, 10001, 2, QStringLiteral("Also mine"));
            TzProfileRecentGroup *recentGroup = ProfileFixture::addRecentGroup(&source);
            // The entry added last is shown first: 10001 goes in, then 30, and "Recent Used" lists
            // 30 before 10001. The entries name one user profile and one from the catalogue, so
            // both must be loaded by the time the list is read.
            recentGroup->addRecentProfile(3, 10001);
            recentGroup->addRecentProfile(10, 30);
            QVERIFY(source.saveUserProfiles(userFile));
            QVERIFY(source.saveRecentUsedProfiles(recentFile));
        }

        TzProfileModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.loadProfileFromDB(db, 1, dir.path(), userFile, recentFile));
        QCOMPARE(shown(model), QStringLiteral("All Profiles[30,10003,10001] Recent Used[30,10001] "
                                              "User Defined[10003,10001] Phones[30]"));
        // One above the highest id in use, 10003, not above the last one read, which is 10001.
        QCOMPARE(model.groupUserDefined()->nextProfileID(), 10004);
        QVERIFY(model.isUserProfile(model.profileByID(10003)));
    }

    void catalogueThatDoesNotOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("asFolder");

        // A fixed pattern instead of random bytes, so a failure can be repeated: it begins with 0,
        // 131 and 11, since 262 modulo 251 is 11.
        QByteArray binary(8192, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 131) % 251);
        // No content and no folder means that nothing is created at all. A file of zero bytes is a
        // different case: it opens as an empty database and is covered by "no tables at all".
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("folder") << QByteArray() << true;
        QTest::newRow("text") << QByteArray("select * from profile_item;\n") << false;
        QTest::newRow("XML") << QByteArray("<?xml version=\"1.0\"?><UserProfileSet/>") << false;
        QTest::newRow("binary") << binary << false;
        // The length has to be given because the literal holds a null byte, at which QByteArray
        // would otherwise stop. The 24 bytes are the 16 of the SQLite signature, "garbage", and
        // the closing null of the literal.
        QTest::newRow("damaged header") << QByteArray("SQLite format 3\0garbage", 24) + binary << false;
    }

    // Returns false and touches nothing but the three decorations: no groups,
    // no profiles, no user files, and no file created where none was.
    void catalogueThatDoesNotOpen()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, asFolder);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        if (asFolder)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("catalogue.db")));
        else if (!content.isEmpty())
            QVERIFY(writeFile(db, content));

        // A user file with a profile in it lies ready, so that a load which went on to the user
        // files after the failure would have something to show.
        const QString userFile = dir.filePath(QStringLiteral("UserProfile.xml"));
        {
            TzProfileModel source;
            ProfileFixture::addUserProfile(&source, ProfileFixture::addUserGroup(&source), 10000, 1,
                                           QStringLiteral("Mine"));
            source.saveUserProfiles(userFile);
        }

        TzProfileModel model;
        QVERIFY(!model.loadProfileFromDB(db, 1, sampleIcons(), userFile, QString()));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        QVERIFY(!model.groupByNativeName(QStringLiteral("User Defined")));
        // The decorations come from the icon folder and not from the catalogue, so they are there
        // even when the load fails.
        QVERIFY(!model.moreIcon().isNull());
        // SQLite creates a missing file when it opens one for writing. After the load the path may
        // exist only if the test itself put something there.
        QCOMPARE(QFileInfo::exists(db), asFolder || !content.isEmpty());
        if (!asFolder && !content.isEmpty()) {
            QFile file(db);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    // These rows create their tables themselves instead of using the fixture's, so each can leave
    // one out. The columns have no types or keys.
    void damagedCatalogueLoadsWhatItCan_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("expected");

        const QString groups = QStringLiteral("create table profile_group (id, name, description, icon, os_restraint, flags)");
        const QString inclusive = QStringLiteral("create table profile_set_group_inclusive (set_id, group_id, visible, sequence)");
        const QString links = QStringLiteral("create table profile_group_item (group_id, item_id, sequence)");
        const QString hierarchy = QStringLiteral("create table profile_group_group (parent_id, child_id, sequence)");
        const QString exclusive = QStringLiteral("create table profile_set_item_exclusive (set_id, group_id, item_id)");
        // The placeholder at the end takes either ", flags" or nothing, which gives a complete
        // profile table or one that lacks its last column.
        const QString items = QStringLiteral(
            "create table profile_item (id, name, description, icon, icon_large, format_ext, format_name, "
            "audio_format, video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
            "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, resolutions, "
            "frame_rates, video_bitrates, audio_codecs, sample_rates, channels, audio_bitrates, os_restraint, "
            "\"3d_output\", \"3d_depth\", \"3d_switch_LR\"%1)");
        // Shared by the rows below. The first two statements need the group table. "A" is visible
        // and links profile 5, while "B" is not visible and links profile 6, which "A" can show
        // only as a sub-group's profile.
        const QStringList rows = {
            QStringLiteral("insert into profile_group values (1, 'A', '', '', 0, 0)"),
            QStringLiteral("insert into profile_group values (2, 'B', '', '', 0, 0)"),
            QStringLiteral("insert into profile_set_group_inclusive values (1, 1, 1, 0)"),
            QStringLiteral("insert into profile_set_group_inclusive values (1, 2, 0, 1)"),
            QStringLiteral("insert into profile_group_item values (1, 5, 1)"),
            QStringLiteral("insert into profile_group_item values (2, 6, 0)")};
        const QString itemRow = QStringLiteral("insert into profile_item (id, name, os_restraint) values (%1, 'p', 0)");
        const QString subRow = QStringLiteral("insert into profile_group_group values (1, 2, 0)");
        const QString excludeRow = QStringLiteral("insert into profile_set_item_exclusive values (1, 1, 5)");

        // Without the table no group has sub-groups: profile 6 stays with the invisible "B", and
        // "A" shows its own 5.
        QTest::newRow("no sub-group table")
            << QStringList({groups, inclusive, links, exclusive, items.arg(QStringLiteral(", flags")), itemRow.arg(5),
                            itemRow.arg(6)}) + rows
            << QStringLiteral("A[5]");
        // Nothing is excluded, and the rest works as usual: "B" stands at 0 in "A", so 6 comes
        // before 5.
        QTest::newRow("no exclusion table")
            << QStringList({groups, inclusive, links, hierarchy, items.arg(QStringLiteral(", flags")), itemRow.arg(5),
                            itemRow.arg(6), subRow}) + rows
            << QStringLiteral("A[6,5]");
        // A single missing column costs all the profiles, not just that one field, but the groups
        // are still built.
        QTest::newRow("profile table without flags column")
            << QStringList({groups, inclusive, links, hierarchy, exclusive, items.arg(QString()), itemRow.arg(5),
                            subRow}) + rows
            << QStringLiteral("A[]");
        QTest::newRow("no profile table")
            << QStringList({groups, inclusive, links, hierarchy, exclusive, subRow, excludeRow}) + rows
            << QStringLiteral("A[]");
        // rows.mid(2) leaves out the two inserts into the missing group table, which would
        // otherwise fail while the file is being set up.
        QTest::newRow("no group table")
            << QStringList({inclusive, links, hierarchy, exclusive, items.arg(QStringLiteral(", flags")),
                            itemRow.arg(5)}) + rows.mid(2)
            << QString();
        QTest::newRow("no tables at all") << QStringList() << QString();
    }

    void damagedCatalogueLoadsWhatItCan()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("catalogue.db"));
        // Without statements an empty file is written, which SQLite accepts as a database without
        // tables.
        QVERIFY(statements.isEmpty() ? writeFile(db, QByteArray()) : CatalogueFixture::execute(db, statements));

        TzProfileModel model;
        // Damage inside a database that opens does not count as a failure: the load returns true
        // in all these cases, unlike for the files in catalogueThatDoesNotOpen().
        QVERIFY(model.loadProfileFromDB(db, 1, dir.path(), QString(), QString()));
        QCOMPARE(shown(model), expected);
    }

    // Each load registers "Profile" again; nothing stays open in between and
    // the catalogue is never opened for writing.
    void connectionIsReleasedBetweenLoads()
    {
        const QByteArray before = [] {
            QFile file(sampleCatalogue());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Loads the sets 1, 2 and 1 in turn, with a new model each time.
        for (int round = 0; round < 3; ++round) {
            TzProfileModel model;
            QVERIFY(model.loadProfileFromDB(sampleCatalogue(), 1 + round % 2, sampleIcons(), QString(), QString()));
            // Gets the path of the catalogue as well, so what it does there falls under the same
            // checks. Group 10 has to exist in both editions, since the result of the lookup is
            // used directly.
            model.groupByID(10)->deleteExclusiveItem(sampleCatalogue(), 2);
        }
        {
            // The second argument keeps the lookup from opening the connection, so isOpen()
            // reports the state the last load left behind. The block ends the life of this handle
            // early, because Qt warns when a connection is removed while a handle to it still
            // exists.
            const QSqlDatabase connection = QSqlDatabase::database(QStringLiteral("Profile"), false);
            QVERIFY(connection.isValid());
            QVERIFY(!connection.isOpen());
            QCOMPARE(connection.connectOptions(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        QFile file(sampleCatalogue());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the whole content, so a write that left the size alone would be noticed too.
        QCOMPARE(file.readAll(), before);
    }
};

// Creates the application object before the tests run. The include after it is needed because a
// class with Q_OBJECT is defined in a source file, and its generated code has to be compiled
// together with it.
QTEST_MAIN(tst_CatalogueLoader)
#include "tst_catalogueloader.moc"
