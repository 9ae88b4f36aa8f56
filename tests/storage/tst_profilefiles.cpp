/*
 * Checks how lists of user profiles and recently used profiles are written to XML files and read
 * back. The usual path is to fill a TzProfileModel through ProfileFixture, save it into a
 * QTemporaryDir, and load the file through TzProfile into a second model, so that values can pass
 * between the two through the file alone. Other tests write the file's bytes by hand and check
 * what the readers accept, repair or refuse. The last test kills a helper process while it saves
 * and inspects what is left in the folder. A message recorder spans the run, and a recorded
 * message fails the test that left it.
 */
#include "profilefixture.h"
#include "tzxmlfile_p.h"

#include <TzProfile>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

// Gives the tag names of the direct children in document order. Text, comments and grandchildren
// are skipped, so indentation in the file does not affect the result.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// Keeps the group's order, so comparing the result with a list checks the order of the profiles as
// well as their names.
QStringList profileNames(TzProfileGroup *group)
{
    QStringList names;
    for (int i = 0; i < group->itemCount(); ++i)
        names.append(group->item(i)->nativeName());
    return names;
}

// Flattens the list into "group:profile" pairs in list order, such as "10:40 11:41", so that one
// comparison covers content, order and length. An empty group gives an empty string.
QString recentEntries(TzProfileRecentGroup *group)
{
    QStringList entries;
    for (int i = 0; i < group->itemCount(); ++i) {
        // Set to 0 so that the text built below is well defined even if an entry leaves one of
        // them unset.
        int groupID = 0;
        int profileID = 0;
        group->recentEntry(i, groupID, profileID);
        entries.append(QStringLiteral("%1:%2").arg(groupID).arg(profileID));
    }
    return entries.join(QLatin1Char(' '));
}

// A failing QCOMPARE returns from this helper, not from the test that called it: the failure is
// recorded, the remaining fields are not compared, and the caller carries on. A field added to the
// file format needs a line here, or losing it in a round trip goes unnoticed.
void compareAllFields(const TzProfileItem *actual, const TzProfileItem *expected)
{
    QCOMPARE(actual->profileID(), expected->profileID());
    QCOMPARE(actual->nativeName(), expected->nativeName());
    QCOMPARE(actual->nativeDescription(), expected->nativeDescription());
    QCOMPARE(actual->getFlags(), expected->getFlags());
    QCOMPARE(actual->iconFile, expected->iconFile);
    QCOMPARE(actual->iconLargeFile, expected->iconLargeFile);
    QCOMPARE(actual->formatExt, expected->formatExt);
    QCOMPARE(actual->formatName, expected->formatName);
    QCOMPARE(actual->audioFormat, expected->audioFormat);
    QCOMPARE(actual->output3D, expected->output3D);
    QCOMPARE(actual->depth3D, expected->depth3D);
    QCOMPARE(actual->switchLR3D, expected->switchLR3D);
    QCOMPARE(actual->videoCodecName, expected->videoCodecName);
    QCOMPARE(actual->width, expected->width);
    QCOMPARE(actual->height, expected->height);
    QCOMPARE(actual->keepOriFrameRate, expected->keepOriFrameRate);
    QCOMPARE(actual->frameRate, expected->frameRate);
    QCOMPARE(actual->videoBitRate, expected->videoBitRate);
    QCOMPARE(actual->displayRatioWidth, expected->displayRatioWidth);
    QCOMPARE(actual->displayRatioHeight, expected->displayRatioHeight);
    QCOMPARE(actual->audioCodecName, expected->audioCodecName);
    QCOMPARE(actual->sampleRate, expected->sampleRate);
    QCOMPARE(actual->audioBitRate, expected->audioBitRate);
    QCOMPARE(actual->channel, expected->channel);
    QCOMPARE(actual->extraParam, expected->extraParam);
    QCOMPARE(actual->videoCodecs, expected->videoCodecs);
    QCOMPARE(actual->resolutions, expected->resolutions);
    QCOMPARE(actual->frameRates, expected->frameRates);
    QCOMPARE(actual->videoBitRates, expected->videoBitRates);
    QCOMPARE(actual->audioCodecs, expected->audioCodecs);
    QCOMPARE(actual->sampleRates, expected->sampleRates);
    QCOMPARE(actual->audioBitRates, expected->audioBitRates);
    QCOMPARE(actual->channels, expected->channels);
}

// Reads the child's output up to and including the wanted line and drops the lines before it.
// Returns false when the output ends or pauses for too long. The 10 seconds start anew with each
// wait, so they limit one pause and not the whole call.
bool waitForLine(QProcess &process, const QByteArray &line)
{
    // Lines already buffered are looked at before waiting. "ready" and "saved" may arrive
    // together, and waiting first could then time out on output that has already been received.
    while (process.canReadLine() || process.waitForReadyRead(10000)) {
        while (process.canReadLine()) {
            // Trimming removes the line end, be it "\n" or "\r\n".
            if (process.readLine().trimmed() == line)
                return true;
        }
    }
    return false;
}

// The exact first line of a saved file, line end included. Whole-file comparisons append the root
// element to it.
const QByteArray Declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

} // namespace

// QTest finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data supplies the rows for the slot of the same name, and initTestCase(),
// cleanupTestCase() and cleanup() are called by their special names. Each test makes its own
// temporary folder and models, so no test relies on what another left behind.
class tst_ProfileFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that cleanup() has recorded messages to look at from the
    // start.
    void initTestCase()
    {
        ProfileFixture::MessageRecorder::install();
    }

    void cleanupTestCase()
    {
        ProfileFixture::MessageRecorder::uninstall();
    }

    // Runs after each test and after each data row, even when a check has failed and returned
    // early. That is why the default locale is reset here and not at the end of the test that
    // changes it.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        const QStringList messages = ProfileFixture::MessageRecorder::take();
        // Applies to the rows with broken input too: refusing a file must not leave a recorded
        // message behind. The messages themselves become the failure text, one per line.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // An empty folder means the temporary folder itself. The name and description go to the first
    // profile of the test.
    void userProfilesRoundTrip_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("germanLocale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        QTest::newRow("plain text") << QString() << false << QStringLiteral("My Phone Profile")
                                    << QStringLiteral("H.264 at 720p");
        // The emoji lie outside the 16-bit range and take two QChars each, so they show whether
        // surrogate pairs survive as one character.
        QTest::newRow("euro, CJK and emoji")
            << QString() << false << QStringLiteral("Profil \u20ac \u89c6\u9891 \U0001F3AC")
            << QStringLiteral("\u00c4rger \u20ac \u4e2d\u6587 \U0001F600");
        // XML turns a raw line break or tab inside an attribute value into a space when parsing.
        // These come back unchanged only if they were written as character references.
        QTest::newRow("markup characters and line breaks")
            << QString() << false << QStringLiteral("<a> & \"b\" 'c'") << QStringLiteral("line 1\nline 2\ttab");
        QTest::newRow("non-ASCII folder")
            << QStringLiteral("Benutzer \u00dcml\u00e4ut \u7528\u6237 \U0001F3AC") << false
            << QStringLiteral("Film \u20ac") << QStringLiteral("Beschreibung");
        // German writes 2.5 as "2,5". Numbers in the file must not follow the default locale, or
        // they would not read back.
        QTest::newRow("comma-decimal locale") << QString() << true << QStringLiteral("Profil 1,5")
                                              << QStringLiteral("2,5 Mbit/s");
    }

    // Every field of the file format survives writing and reading back; the
    // icons are rebuilt from the folder given when reading.
    void userProfilesRoundTrip()
    {
        QFETCH(QString, folder);
        QFETCH(bool, germanLocale);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // Set before anything is written, so that both saving and loading run under it.
        if (germanLocale)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.path();
        if (!folder.isEmpty()) {
            QVERIFY(QDir(path).mkdir(folder));
            path += QLatin1Char('/') + folder;
        }
        const QString file = path + QStringLiteral("/UserProfile.xml");

        TzProfileModel written;
        TzProfileUserGroup *writtenGroup = ProfileFixture::addUserGroup(&written);
        // The larger id comes first on purpose: the check for 10005 at the end then tells "largest
        // id plus one" from "last id plus one", which would give 10003.
        TzProfileItem *first = ProfileFixture::addUserProfile(&written, writtenGroup, 10004, 1, name, description);
        TzProfileItem *second = ProfileFixture::addUserProfile(&written, writtenGroup, 10002, 2, QStringLiteral("Second"));
        // userProfileFileFormat() shows a fixture profile written with switch 1 and depth -4. The
        // second profile therefore covers the false and zero values of these two fields.
        second->switchLR3D = false;
        second->depth3D = 0;
        QVERIFY(written.saveUserProfiles(file));

        // A 3x3 icon in the reading folder shows that the path is rebuilt.
        QImage icon(3, 3, QImage::Format_ARGB32);
        // A new QImage of this kind has uninitialised pixels, so it is filled before it is saved.
        icon.fill(Qt::red);
        // Just the large icon is stored. Later the large one must load and the small one must be
        // null, which also shows that the two are not mixed up.
        QVERIFY(icon.save(path + QStringLiteral("/icon1_large.png")));

        TzProfileModel read;
        TzProfileUserGroup *readGroup = ProfileFixture::addUserGroup(&read);
        TzProfile profile;
        QVERIFY(profile.readUserProfileFile(readGroup, file, path));
        QCOMPARE(readGroup->itemCount(), 2);
        // The loaded profiles must be known to the model as well as listed in the group.
        QCOMPARE(read.cachedItemCount(), 2);
        compareAllFields(readGroup->item(0), first);
        compareAllFields(readGroup->item(1), second);
        // Loaded items belong to the model they were read into, both through model() and as
        // QObject children. The parent decides who deletes them.
        QCOMPARE(readGroup->item(0)->model(), &read);
        QCOMPARE(readGroup->item(0)->parent(), &read);
        QCOMPARE(readGroup->item(0)->iconLarge().size(), QSize(3, 3));
        QVERIFY(readGroup->item(0)->icon().isNull());
        // One above the largest id read, 10004, although 10002 was read last.
        QCOMPARE(readGroup->nextProfileID(), 10005);
    }

    // The bytes on disk: declaration, UTF-8 text (not character references or
    // '?'), four-space indentation and the fields in their fixed order.
    void userProfileFileFormat()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        ProfileFixture::addUserProfile(&model, group, 10000, 1, QStringLiteral("Prix \u20ac \u4e2d"));
        model.saveUserProfiles(file);

        const QByteArray bytes = readFile(file);
        QVERIFY(bytes.startsWith(Declaration));
        // The expected text is converted to UTF-8 here, so the euro sign must stand in the file as
        // the three bytes E2 82 AC.
        QVERIFY(bytes.contains(QStringLiteral("<ProfileName value=\"Prix \u20ac \u4e2d\"/>").toUtf8()));
        // Covers the indentation of two levels, four and eight spaces, and that Id directly
        // follows the opening tag.
        QVERIFY(bytes.contains("\n    <Profile>\n        <Id value=\"10000\"/>\n"));
        // A true value is stored as 1, and below it a negative number keeps its sign.
        QVERIFY(bytes.contains("<A3DSwitchLR value=\"1\"/>"));
        QVERIFY(bytes.contains("<A3DDepth value=\"-4\"/>"));

        QDomDocument document;
        QVERIFY(document.setContent(bytes));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("UserProfileSet"));
        const QDomElement profile = document.documentElement().firstChildElement();
        // The order is part of the format. A field that is added, dropped or moved in the writer
        // has to be changed here too.
        const QStringList expected = {
            QStringLiteral("Id"), QStringLiteral("ProfileName"), QStringLiteral("ProfileIcon"),
            QStringLiteral("ProfileIconLarge"), QStringLiteral("Description"), QStringLiteral("Flags"),
            QStringLiteral("FormatExt"), QStringLiteral("FormatName"), QStringLiteral("AudioFormat"),
            QStringLiteral("A3DOutput"), QStringLiteral("A3DDepth"), QStringLiteral("A3DSwitchLR"),
            QStringLiteral("VideoCodecName"), QStringLiteral("Width"), QStringLiteral("Height"),
            QStringLiteral("KeepOriFrameRate"), QStringLiteral("FrameRate"), QStringLiteral("VideoBitRate"),
            QStringLiteral("DisplayRatioWidth"), QStringLiteral("DisplayRatioHeight"), QStringLiteral("AudioCodecName"),
            QStringLiteral("SampleRate"), QStringLiteral("AudioBitRate"), QStringLiteral("Channel"),
            QStringLiteral("ExtraParam"), QStringLiteral("Resolutions"), QStringLiteral("FrameRates"),
            QStringLiteral("VideoCodecs"), QStringLiteral("VideoBitRates"), QStringLiteral("SampleRates"),
            QStringLiteral("Channels"), QStringLiteral("AudioCodecs"), QStringLiteral("AudioBitRates")};
        QCOMPARE(childNames(profile), expected);
        // A field is an element with a single attribute, "value", and no content, not even
        // whitespace.
        for (QDomElement field = profile.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
            QCOMPARE(field.attributes().count(), 1);
            QVERIFY(field.hasAttribute(QStringLiteral("value")));
            QVERIFY(field.firstChild().isNull());
        }
    }

    // A list without entries still produces a valid file. Reading it back succeeds with no items,
    // which keeps an empty list distinct from a file that could not be read.
    void emptyGroupsWriteDeclarationAndEmptyRoot()
    {
        QTemporaryDir dir;
        const QString userFile = dir.filePath(QStringLiteral("UserProfile.xml"));
        const QString recentFile = dir.filePath(QStringLiteral("RecentUsed.xml"));
        TzProfileModel model;
        TzProfileUserGroup *userGroup = ProfileFixture::addUserGroup(&model);
        ProfileFixture::addRecentGroup(&model);
        QVERIFY(model.saveUserProfiles(userFile));
        QVERIFY(model.saveRecentUsedProfiles(recentFile));
        // Compares whole files, so stray whitespace or a missing final line end would fail as
        // well.
        QCOMPARE(readFile(userFile), Declaration + "<UserProfileSet/>\n");
        QCOMPARE(readFile(recentFile), Declaration + "<RecentUsedProfileSet/>\n");

        TzProfile profile;
        QVERIFY(profile.readUserProfileFile(userGroup, userFile, dir.path()));
        QCOMPARE(userGroup->itemCount(), 0);
    }

    // What a reader meets in files written by hand or by older versions.
    void userProfileReaderToleratesOddContent()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        // The root has an unexpected name and one profile sits two elements deeper than the
        // others; neither may stop the profiles from being found. The frame rate 4294967321 is
        // 2^32 + 25, so plain truncation to 32 bits would give a plausible 25.
        QVERIFY(writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Something>\n"
                                "  <Profile><ProfileName value=\"no id\"/><Width value=\"wide\"/>"
                                "<A3DSwitchLR value=\"2\"/><Height/></Profile>\n"
                                "  <Wrapper><Deeper>\n"
                                "    <Profile><Id value=\"10007\"/><ProfileName value=\"nested\"/>"
                                "<A3DSwitchLR value=\"1\"/><Width value=\"-640\"/>"
                                "<FrameRate value=\"4294967321\"/></Profile>\n"
                                "  </Deeper></Wrapper>\n"
                                "  <Profile><Id value=\"10007\"/><ProfileName value=\"same id\"/></Profile>\n"
                                "</Something>\n"));
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        TzProfile profile;
        QVERIFY(profile.readUserProfileFile(group, file, dir.path()));

        // Profiles come in document order whatever their depth, so the nested one stays between
        // its neighbours.
        QCOMPARE(profileNames(group), QStringList({QStringLiteral("no id"), QStringLiteral("nested"),
                                                   QStringLiteral("same id")}));
        const TzProfileItem *noID = group->item(0);
        // A missing Id, the text "wide" and a Height without a value all read as 0. A switch of 2
        // reads as false, since it is not 1.
        QCOMPARE(noID->profileID(), 0);
        QCOMPARE(noID->width, 0);
        QCOMPARE(noID->height, 0);
        QCOMPARE(noID->switchLR3D, false);
        QVERIFY(noID->formatExt.isEmpty());
        QCOMPARE(noID->getFlags(), 0);
        QCOMPARE(group->item(1)->profileID(), 10007);
        QCOMPARE(group->item(1)->switchLR3D, true);
        // A negative width is passed on as it stands: the reader does not judge whether a number
        // makes sense.
        QCOMPARE(group->item(1)->width, -640);
        // Beyond int: held at its end, which no encoder takes, not cut down to 25.
        QCOMPARE(group->item(1)->frameRate, std::numeric_limits<int>::max());
        // The second profile with the same id keeps its settings under a free id.
        QCOMPARE(group->item(2)->profileID(), 10008);
        // The id given to the renumbered profile counts too: 10007 was taken, 10008 was handed
        // out, so 10009 is next.
        QCOMPARE(group->nextProfileID(), 10009);
    }

    // The next id is the larger of 10000 and the largest loaded id plus one. Ids 12 and 9999 leave
    // it at 10000, while 10005, 10001 and 10003 give 10006 and not 10004.
    void nextProfileIDFollowsLoadedIDs_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("nextID");

        QTest::newRow("none") << QList<int>() << 10000;
        QTest::newRow("below the first free id") << QList<int>({12, 9999}) << 10000;
        QTest::newRow("the first free id") << QList<int>({10000}) << 10001;
        QTest::newRow("largest not last") << QList<int>({10005, 10001, 10003}) << 10006;
    }

    void nextProfileIDFollowsLoadedIDs()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, nextID);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        {
            TzProfileModel model;
            TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
            // qAsConst keeps the range-based loop from detaching, that is copying, the shared
            // list.
            for (int id : qAsConst(ids))
                ProfileFixture::addUserProfile(&model, group, id, id, QString::number(id));
            model.saveUserProfiles(file);
        }
        // The model that wrote the file is gone by now, so the next id can come from nothing but
        // the file.
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        TzProfile profile;
        QVERIFY(profile.readUserProfileFile(group, file, dir.path()));
        // Ids below 10000 do not start the numbering, but their profiles are loaded like the
        // others.
        QCOMPARE(group->itemCount(), ids.size());
        QCOMPARE(group->nextProfileID(), nextID);
    }

    void recentListRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("RecentUsed.xml"));
        // Seven entries, the profile 40 twice: the first five survive, in file
        // order, and the earlier entry of profile 40 wins.
        QVERIFY(writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentUsedProfileSet>\n"
                                "<Profile><GroupID value=\"10\"/><ProfileID value=\"40\"/></Profile>\n"
                                "<Profile><GroupID value=\"11\"/><ProfileID value=\"41\"/></Profile>\n"
                                "<Profile><GroupID value=\"12\"/><ProfileID value=\"40\"/></Profile>\n"
                                "<Profile><GroupID value=\"13\"/><ProfileID value=\"43\"/></Profile>\n"
                                "<Profile><GroupID value=\"0\"/><ProfileID value=\"44\"/></Profile>\n"
                                "<Profile><GroupID value=\"15\"/><ProfileID value=\"45\"/></Profile>\n"
                                "<Profile><ProfileID value=\"46\"/></Profile>\n"
                                "</RecentUsedProfileSet>\n"));
        TzProfileModel model;
        TzProfileRecentGroup *group = ProfileFixture::addRecentGroup(&model);
        TzProfile profile;
        QVERIFY(profile.readRecentUsedFile(group, file));
        // Duplicates are judged by profile id alone: 12:40 is dropped although its group differs
        // from 10:40. A dropped duplicate uses up none of the five places, so 15:45, sixth in the
        // file, still gets in and the seventh entry does not.
        QCOMPARE(recentEntries(group), QStringLiteral("10:40 11:41 13:43 0:44 15:45"));

        // Entries recorded under no group are not written back.
        QVERIFY(model.saveRecentUsedProfiles(file));
        // Read into a fresh model, so the entries seen below come from the rewritten file. 0:44
        // was kept in memory after loading and disappears with the save.
        TzProfileModel reread;
        TzProfileRecentGroup *rereadGroup = ProfileFixture::addRecentGroup(&reread);
        QVERIFY(profile.readRecentUsedFile(rereadGroup, file));
        QCOMPARE(recentEntries(rereadGroup), QStringLiteral("10:40 11:41 13:43 15:45"));
        QVERIFY(readFile(file).contains(
            "    <Profile>\n        <GroupID value=\"10\"/>\n        <ProfileID value=\"40\"/>\n    </Profile>\n"));
    }

    // One row for each reason to refuse a file. Where possible the content is well-formed apart
    // from that one reason, so that a row does not pass because of some other error.
    void brokenAndHostileFilesReadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");

        QByteArray deep;
        for (int i = 0; i < 100000; ++i)
            deep += "<Profile>";
        // The root and 64 nested elements make 65 levels. All tags are closed here, unlike in the
        // row with 100000 levels, so depth is what has to cause the refusal.
        QByteArray justTooDeep = "<UserProfileSet>";
        for (int i = 0; i < 64; ++i)
            justTooDeep += "<Profile>";
        for (int i = 0; i < 64; ++i)
            justTooDeep += "</Profile>";
        justTooDeep += "</UserProfileSet>";
        QByteArray manyAttributes = "<UserProfileSet><Profile";
        // The names a0 to a4999 differ from each other, because a repeated attribute is already an
        // XML error and would hide the limit on their number.
        for (int i = 0; i < 5000; ++i)
            manyAttributes += " a" + QByteArray::number(i) + "=\"x\"";
        manyAttributes += "/></UserProfileSet>";
        QByteArray binary(4096, '\0');
        // 7919 is odd, so i * 7919 modulo 256 passes through all 256 byte values before it
        // repeats. The content is the same in each run.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) % 256);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("Id=1, ProfileName=Phone\n");
        QTest::newRow("binary") << binary;
        QTest::newRow("truncated")
            << QByteArray("<?xml version=\"1.0\"?>\n<UserProfileSet>\n    <Profile>\n        <Id value=\"100");
        // The profile inside is complete, yet it must not be loaded: a document that ends early is
        // refused as a whole.
        QTest::newRow("unclosed root") << QByteArray("<UserProfileSet><Profile><Id value=\"1\"/></Profile>");
        // Each level holds ten of the one before. lol2 expands to 10 copies of "lol" and lol6 to
        // 100000, or 300000 characters, from a few lines of text.
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n"
                          "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                          "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                          "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                          "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
                          "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
                          "]>\n<UserProfileSet><Profile><ProfileName value=\"&lol6;\"/></Profile></UserProfileSet>\n");
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE u [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                          "<UserProfileSet><Profile><ProfileName value=\"&x;\"/></Profile></UserProfileSet>\n");
        // The declaration does nothing and the rest is a plain profile file, so a DOCTYPE by
        // itself must be enough for a refusal.
        QTest::newRow("DTD without entities")
            << QByteArray("<!DOCTYPE UserProfileSet><UserProfileSet><Profile/></UserProfileSet>");
        // XML predefines just five entities: lt, gt, amp, apos and quot. nbsp comes from HTML and
        // is undefined here.
        QTest::newRow("undeclared entity")
            << QByteArray("<UserProfileSet><Profile><ProfileName value=\"&nbsp;\"/></Profile></UserProfileSet>");
        QTest::newRow("100000 levels deep") << deep;
        QTest::newRow("one level too deep") << justTooDeep;
        QTest::newRow("5000 attributes") << manyAttributes;
        // With the root this makes UserFileElements + 1 elements. Using the constant keeps the row
        // just past the limit if the limit is changed.
        QTest::newRow("more elements than a user file holds")
            << QByteArray("<UserProfileSet>") + QByteArray("<a/>").repeated(TzXmlFile::UserFileElements)
                   + QByteArray("</UserProfileSet>");
    }

    void brokenAndHostileFilesReadAsEmpty()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        QVERIFY(writeFile(file, content));

        QDomDocument document;
        // The loader is called directly first, to show that a refused file leaves no partly built
        // document. The two readers then get the same file and must report the failure to their
        // callers.
        QVERIFY(!TzXmlFile::load(file, document));
        QVERIFY(document.documentElement().isNull());

        TzProfileModel model;
        TzProfileUserGroup *userGroup = ProfileFixture::addUserGroup(&model);
        TzProfileRecentGroup *recentGroup = ProfileFixture::addRecentGroup(&model);
        TzProfile profile;
        QVERIFY(!profile.readUserProfileFile(userGroup, file, dir.path()));
        QVERIFY(!profile.readRecentUsedFile(recentGroup, file));
        QCOMPARE(userGroup->itemCount(), 0);
        QCOMPARE(recentGroup->itemCount(), 0);
        // No items may remain in the model either, where profiles created before an error would
        // otherwise linger unseen by the group.
        QCOMPARE(model.cachedItemCount(), 0);
    }

    void missingOversizedAndSpecialFilesReadAsEmpty()
    {
        QTemporaryDir dir;
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        TzProfile profile;
        // A file that does not exist and, next, a folder given in place of a file.
        QVERIFY(!profile.readUserProfileFile(group, dir.filePath(QStringLiteral("missing.xml")), dir.path()));
        QVERIFY(!profile.readUserProfileFile(group, dir.path(), dir.path()));

        // Sparse: refused by its size before anything is read.
        const QString huge = dir.filePath(QStringLiteral("huge.xml"));
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("<UserProfileSet>") > 0);
        // Grows the file to 209715200 bytes without writing them.
        QVERIFY(file.resize(Q_INT64_C(200) * 1024 * 1024));
        // Closing flushes the buffered start of the root element and lets the reader open the file
        // by itself.
        file.close();
        QVERIFY(!profile.readUserProfileFile(group, huge, dir.path()));

#ifdef Q_OS_UNIX
        // Opening a pipe without a writer would block for ever.
        const QString pipe = dir.filePath(QStringLiteral("pipe.xml"));
        // Mode 0600 lets the owner read and write the pipe, so the refusal below cannot come from
        // missing permissions.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!profile.readUserProfileFile(group, pipe, dir.path()));
#endif
        QCOMPARE(group->itemCount(), 0);
    }

    // A file that could not be read may still hold the user's profiles: a save
    // keeps it next to the new file, never over an earlier copy.
    void saveKeepsUnreadableFileAside()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        ProfileFixture::addUserProfile(&model, group, 10000, 1, QStringLiteral("kept"));

        // Cut off inside a tag, so the file exists but cannot be parsed when the save meets it.
        QVERIFY(writeFile(file, "<UserProfileSet><Profile><Id value=\"1\""));
        QVERIFY(model.saveUserProfiles(file));
        // The copy holds the old bytes exactly as they were, with nothing repaired or parsed.
        QCOMPARE(readFile(file + QStringLiteral(".unreadable")), QByteArray("<UserProfileSet><Profile><Id value=\"1\""));

        QVERIFY(writeFile(file, "second broken copy"));
        QVERIFY(model.saveUserProfiles(file));
        // The first copy is checked again because ".unreadable" is now taken: the second file has
        // to move on to ".unreadable.1".
        QCOMPARE(readFile(file + QStringLiteral(".unreadable")), QByteArray("<UserProfileSet><Profile><Id value=\"1\""));
        QCOMPARE(readFile(file + QStringLiteral(".unreadable.1")), QByteArray("second broken copy"));

        // A readable file is simply replaced.
        QVERIFY(model.saveUserProfiles(file));
        QVERIFY(!QFile::exists(file + QStringLiteral(".unreadable.2")));
        // The three are the profile file and its two copies. A lock file left beside them would
        // make it four; files with a leading dot are not listed on Unix without QDir::Hidden.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);

        TzProfileModel reread;
        TzProfileUserGroup *rereadGroup = ProfileFixture::addUserGroup(&reread);
        TzProfile profile;
        QVERIFY(profile.readUserProfileFile(rereadGroup, file, dir.path()));
        QCOMPARE(profileNames(rereadGroup), QStringList(QStringLiteral("kept")));
    }

    // The target folder is really a plain file. No user can create a file below it, so the save
    // fails even when the tests run with full rights, where a read-only folder might not stop it.
    void savingWhereNothingCanBeWrittenFails()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("plain"));
        QVERIFY(writeFile(notAFolder, "x"));
        const QString file = notAFolder + QStringLiteral("/UserProfile.xml");

        TzProfileModel model;
        ProfileFixture::addUserGroup(&model);
        ProfileFixture::addRecentGroup(&model);
        QVERIFY(!model.saveUserProfiles(file));
        QVERIFY(!model.saveRecentUsedProfiles(file));
        // The failed saves must not remove or replace the file that is in the way.
        QCOMPARE(readFile(notAFolder), QByteArray("x"));

        // Without the special groups nothing is written at all.
        TzProfileModel bare;
        const QString untouched = dir.filePath(QStringLiteral("untouched.xml"));
        // Having nothing to save counts as success, so callers need not check for the groups
        // first.
        QVERIFY(bare.saveUserProfiles(untouched));
        QVERIFY(bare.saveRecentUsedProfiles(untouched));
        QVERIFY(!QFile::exists(untouched));
    }

    // A save killed at any moment leaves the old file or the new one, whole,
    // and nothing that holds up the next save.
    // Even rounds kill the child during its first save, so the old file must
    // survive; odd rounds during a later one, so the new file must. The new
    // file holds the child's profiles and, after them, the old file's, which
    // the child never saw and so must not drop.
    void killedSaveLeavesOldOrNewFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        // The counts tell the two permitted results apart: 3 names for the old file and 400 + 3 =
        // 403 for the new one.
        const int oldCount = 3;
        const int newCount = 400;
        {
            TzProfileModel model;
            TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
            for (int i = 0; i < oldCount; ++i)
                ProfileFixture::addUserProfile(&model, group, 10000 + i, i, QStringLiteral("old-%1").arg(i));
            model.saveUserProfiles(file);
        }
        const QByteArray oldContent = readFile(file);

        // How long one save takes here, so that the kills land inside one.
        qint64 saveDuration = 0;
        // A fixed seed, so that a rerun of a failing run kills with the same
        // delays.
        QRandomGenerator killDelays(20121);
        // Round -1 measures how long a save takes, and the 30 rounds after it draw their delays
        // from that figure. Its child is killed and its file checked like the others.
        for (int round = -1; round < 30; ++round) {
            // Puts the old file back before the child starts. Other files left by the previous
            // kill stay, so the next save has to cope with them.
            QVERIFY(writeFile(file, oldContent));
            QProcess child;
            child.start(QStringLiteral(TZPROFILE_PROFILESAVER), {file, QString::number(newCount)});
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
            // The clock starts after "ready", which keeps the time to start the process out of the
            // measured save.
            QVERIFY(waitForLine(child, "ready"));
            QElapsedTimer saving;
            saving.start();
            // The measuring round needs its own condition, because -1 % 2 is -1 in C++ and not 1.
            if (round < 0 || round % 2 == 1)
                QVERIFY(waitForLine(child, "saved"));
            // At least 1, so that a save too quick to measure still leaves a choice of delays.
            if (round < 0)
                saveDuration = qMax<qint64>(1, saving.elapsed());
            // The upper end of bounded() is excluded, hence the + 1: a measured 12 ms gives delays
            // from 0 to 12 ms. The child is the timer's context object, so a kill still pending
            // when the child is destroyed is dropped.
            QTimer::singleShot(int(killDelays.bounded(int(saveDuration) + 1)), &child, &QProcess::kill);
            // Runs the event loop, without which the timer would not fire. The file is read after
            // the child has ended, since until then it could still change.
            QTRY_COMPARE_WITH_TIMEOUT(child.state(), QProcess::NotRunning, 30000);

            TzProfileModel model;
            TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
            TzProfile profile;
            QVERIFY2(profile.readUserProfileFile(group, file, dir.path()), qPrintable(QString::number(round)));
            const QStringList names = profileNames(group);
            // Any other count, such as a list cut short, ends in the else branch and fails against
            // the three old names.
            if (names.size() == newCount + oldCount) {
                QCOMPARE(names.first(), QStringLiteral("new-0"));
                QCOMPARE(names.at(newCount - 1), QStringLiteral("new-%1").arg(newCount - 1));
                QCOMPARE(names.mid(newCount), QStringList({QStringLiteral("old-0"), QStringLiteral("old-1"),
                                                          QStringLiteral("old-2")}));
            } else {
                QCOMPARE(names, QStringList({QStringLiteral("old-0"), QStringLiteral("old-1"),
                                             QStringLiteral("old-2")}));
            }
            // A copy set aside would mean that some save found the profile file unreadable, and so
            // half written.
            QVERIFY(!QFile::exists(file + QStringLiteral(".unreadable")));
        }

        // What the killed saves left behind, a temporary file or a lock with
        // no owner in it, goes with the next save.
        TzProfileModel model;
        TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
        // The existing profiles are loaded before one is added, and the new one takes the next
        // free id so that it clashes with none of them.
        QVERIFY(TzProfile().readUserProfileFile(group, file, dir.path()));
        ProfileFixture::addUserProfile(&model, group, group->nextProfileID(), 0, QStringLiteral("after"));
        QVERIFY(model.saveUserProfiles(file));
        // (The lock's own helper files of a process killed while it took over
        // a stale lock are the lock's business.)
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(!left.contains(QStringLiteral("UserProfile.xml.lock")), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY2(left.filter(QRegularExpression(QStringLiteral("^\\."))).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }
};

// Supplies main() with an application object, which the icons and the event loop used above rely
// on. The .moc file is included after the class because Q_OBJECT is used in a source file and not
// in a header.
QTEST_MAIN(tst_ProfileFiles)
#include "tst_profilefiles.moc"
