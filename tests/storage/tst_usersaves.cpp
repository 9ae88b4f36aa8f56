/*
 * Saves profiles through TzProfileModel into temporary folders and judges the result by what a
 * fresh model reads back, by raw bytes or by the folder's listing. UserModel ties a model to its
 * user group, so one test can hold several independent views of the same file and play two hosts
 * within one process. The test with real concurrency starts separate programs instead and looks at
 * the file once they have all ended. Messages are recorded for the whole run and collected after
 * each data row, so a message caught by the recorder fails a row whose own checks passed.
 */
#include "profilefixture.h"
#include "tzfilelock_p.h"
#include "tzxmlfile_p.h"

#include <TzProfile>
#include <TzProfileExtData>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// What a save promises: the file it leaves reads back with every profile,
// it replaces the file a link points to, it never loses what another model
// saved to the same file, and it says when it failed.
namespace {

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

// Names come in group order. The merge tests depend on this, since they compare positions as well
// as content.
QStringList profileNames(const TzProfileGroup *group)
{
    QStringList names;
    for (int i = 0; i < group->itemCount(); ++i)
        names.append(group->item(i)->nativeName());
    return names;
}

// A model holding the user group and the named profiles, ids from 10000 on.
struct UserModel
{
    // The group is created inside this model, so copies of the pointer are valid only as long as
    // the UserModel lives.
    explicit UserModel(const QStringList &names = QStringList())
        : group(ProfileFixture::addUserGroup(&model))
    {
        for (const QString &name : names)
            add(name);
    }

    // The id is asked of the group, not chosen by the test. Two models in the same state therefore
    // hand out the same id, which is how the tests bring about id clashes.
    TzProfileItem *add(const QString &name)
    {
        return ProfileFixture::addUserProfile(&model, group, group->nextProfileID(), group->itemCount(), name);
    }

    // Gives the first profile of that name, or null when there is none. Callers use the result
    // without a check, so a test row may only name profiles that its model holds at that point.
    TzProfileItem *byName(const QString &name) const
    {
        for (int i = 0; i < group->itemCount(); ++i) {
            if (group->item(i)->nativeName() == name)
                return group->item(i);
        }
        return nullptr;
    }

    bool read(const QString &file, const QString &iconFolder = QString())
    {
        return TzProfile().readUserProfileFile(group, file, iconFolder);
    }

    // Must stay declared before group: members are initialised in declaration order, and the
    // constructor passes the address of this model to addUserGroup().
    TzProfileModel model;
    TzProfileUserGroup *group = nullptr;
};

// Reads with a new model, so the names can only come from the file and not from what the saving
// model still holds. A failed read is not reported here; it has to show in the names the caller
// compares.
QStringList readNames(const QString &file)
{
    UserModel reader;
    reader.read(file);
    return profileNames(reader.group);
}

// Empty parts are skipped so that words("") is an empty list and not a list with one empty name.
// The merge row that starts from a file without profiles needs that.
QStringList words(const char *spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Hidden and system entries are listed as well, so a leftover lock file, a temporary file with a
// leading dot or a dangling link counts against the expected listing.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class tst_UserSaves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProfileFixture::MessageRecorder::install(); }
    void cleanupTestCase() { ProfileFixture::MessageRecorder::uninstall(); }
    void cleanup()
    {
        const QStringList messages = ProfileFixture::MessageRecorder::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void unwritableCharacters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("readBack");

        // The two halves of one surrogate pair: side by side they would make U+1F3AC, the
        // character that the last row expects to be kept. Each is invalid only when it stands
        // alone.
        const QString high = QString(QChar(0xD83C));
        const QString low = QString(QChar(0xDFAC));
        QTest::newRow("vertical tab in a pasted name")
            << QStringLiteral("name") << QStringLiteral("Phone\vcopy") << QStringLiteral("Phonecopy");
        QTest::newRow("U+0001 in a catalogue description")
            << QStringLiteral("description") << QStringLiteral("A\u0001B") << QStringLiteral("AB");
        // The length of 5 is given because the text holds a NUL, at which a length found by
        // searching for the terminator would end, leaving just "a".
        QTest::newRow("NUL and escape") << QStringLiteral("extraParam") << QString::fromUtf16(u"a\u0000b\u001bc", 5)
                                        << QStringLiteral("abc");
        QTest::newRow("U+FFFE and U+FFFF") << QStringLiteral("name") << QStringLiteral("x\ufffey\uffffz") << QStringLiteral("xyz");
        // The digit between the halves keeps them from joining into a valid pair, so both are
        // dropped and "1", high, "2", low comes back as "12".
        QTest::newRow("unpaired surrogates")
            << QStringLiteral("resolutions") << QStringLiteral("1") + high + QStringLiteral("2") + low << QStringLiteral("12");
        // The counterpart to the rows above: nothing may be dropped here. A conforming XML reader
        // turns a bare carriage return into a line feed, so the \r comes back only if the save
        // wrote it as a character reference.
        QTest::newRow("tab, line breaks, pairs and the last code point kept")
            << QStringLiteral("name") << QStringLiteral("a\tb\nc\rd \U0001F3AC \U0010FFFD")
            << QStringLiteral("a\tb\nc\rd \U0001F3AC \U0010FFFD");
    }

    // Five profiles before, five after: the characters XML cannot carry are
    // dropped, the rest of the file is as it was.
    void unwritableCharacters()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, readBack);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        UserModel saved({QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
                         QStringLiteral("p4")});
        // The middle one of five, so there are profiles on both sides of the odd text. The later
        // check of item 4 shows that reading went on past it to the end.
        TzProfileItem *odd = saved.group->item(2);
        if (field == QLatin1String("name"))
            odd->setNativeName(written);
        else if (field == QLatin1String("description"))
            odd->setNativeDescription(written);
        else if (field == QLatin1String("extraParam"))
            odd->extraParam = written;
        else
            odd->resolutions = written;
        QVERIFY(saved.model.saveUserProfiles(file));

        UserModel read;
        QVERIFY(read.read(file));
        QCOMPARE(read.group->itemCount(), 5);
        const TzProfileItem *back = read.group->item(2);
        const QString value = field == QLatin1String("name")          ? back->nativeName()
                            : field == QLatin1String("description") ? back->nativeDescription()
                            : field == QLatin1String("extraParam")  ? back->extraParam
                                                                    : back->resolutions;
        QCOMPARE(value, readBack);
        QCOMPARE(read.group->item(4)->nativeName(), QStringLiteral("p4"));
    }

    void profileCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("more than a fixed element cap allowed") << 7353;
        // Taken from the constant itself, so the row follows the limit if it changes.
        QTest::newRow("every addressable id") << TzXmlFile::MaxUserProfiles;
    }

    // Whatever number of profiles the ids allow is written and read back.
    void profileCounts()
    {
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        {
            // Lives in its own block and is gone before the file is read, so the counts below rest
            // on the file alone.
            UserModel saved;
            // Ids start at 0 here, not where add() would start, so that the largest row uses the
            // range from its first id on. The id also serves as name and position: with a count of
            // 7353 the last profile is item 7352, named "7352", which the final comparison looks
            // for.
            for (int id = 0; id < count; ++id) {
                auto *item = new TzProfileItem(&saved.model);
                item->setModel(&saved.model);
                item->setProfileID(id);
                item->setNativeName(QString::number(id));
                // A profile is entered in two places, the model's cache and the group. Deleting
                // one, as threeWayMerge() does, has to undo both.
                saved.model.appendCachedItem(item);
                saved.group->appendItem(item, id);
            }
            QVERIFY(saved.model.saveUserProfiles(file));
        }
        UserModel read;
        QVERIFY(read.read(file));
        QCOMPARE(read.group->itemCount(), count);
        QCOMPARE(read.group->item(count - 1)->nativeName(), QString::number(count - 1));
    }

    void symlinks_data()
    {
        QTest::addColumn<bool>("targetElsewhere");
        QTest::addColumn<QByteArray>("targetContent");

        QTest::newRow("to a readable file beside it") << false << QByteArray("<UserProfileSet/>");
        QTest::newRow("to a broken file beside it") << false << QByteArray("<UserProfileSet><Profile>");
        QTest::newRow("to a readable file in another folder") << true << QByteArray("<UserProfileSet/>");
        QTest::newRow("to a broken file in another folder") << true << QByteArray("broken");
        // Empty content means that the target is never written, so the link points to nothing
        // until the save creates the file.
        QTest::newRow("dangling, into another folder") << true << QByteArray();
    }

    // The link stays, the file it points to is replaced; a broken target is
    // kept as a copy next to the link, and the other folder gets nothing but
    // the new file.
    void symlinks()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, targetElsewhere);
        QFETCH(QByteArray, targetContent);
        QTemporaryDir hostDir;
        QTemporaryDir otherDir;
        const QString link = hostDir.filePath(QStringLiteral("UserProfile.xml"));
        const QString target = (targetElsewhere ? otherDir.path() : hostDir.path()) + QStringLiteral("/real.xml");
        // The target is written before the link is made, except in the dangling row, where only
        // the link exists.
        if (!targetContent.isEmpty())
            QVERIFY(writeFile(target, targetContent));
        QVERIFY(QFile::link(target, link));
        // Told from the ending: "<UserProfileSet/>" ends in "/>" and counts as readable, while
        // "<UserProfileSet><Profile>" and "broken" do not. A new row must keep to this, or the
        // expectations below turn out wrong for it.
        const bool broken = !targetContent.isEmpty() && !targetContent.endsWith("/>");

        UserModel saved({QStringLiteral("kept")});
        QVERIFY(saved.model.saveUserProfiles(link));
        QVERIFY(QFileInfo(link).isSymLink());
        // Read through the target's own path and not the link, which shows that the new content
        // arrived there.
        QCOMPARE(readNames(target), QStringList(QStringLiteral("kept")));
        // One comparison serves all rows: the copy must hold the broken bytes unchanged, and where
        // the target was not broken, empty content is expected.
        QCOMPARE(readFile(link + QStringLiteral(".unreadable")), broken ? targetContent : QByteArray());
        // The copy must be a file of its own. If it were a link to the target, the broken content
        // would be lost with the replacement.
        QVERIFY(!QFileInfo(link + QStringLiteral(".unreadable")).isSymLink());
        // Only checked when the folders differ, because otherwise the target lies in the host
        // folder too and the counts would be one higher. The host folder then holds the link, plus
        // the copy if the target was broken; neither folder may keep a lock or temporary file.
        if (targetElsewhere) {
            QCOMPARE(filesIn(otherDir.path()), QStringList(QStringLiteral("real.xml")));
            QCOMPARE(filesIn(hostDir.path()).size(), broken ? 2 : 1);
        }
#else
        QSKIP("needs symbolic links");
#endif
    }

    void leftoversOfKilledSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("removed");

        const QString file = QStringLiteral("UserProfile.xml");
        // Built from the bare file name, while the test saves to a path in a temporary folder. The
        // row therefore passes only if a leftover is recognised whatever folder it lies in.
        const QString ours = QFileInfo(TzXmlFile::temporaryPath(file)).fileName();
        QString forged = ours;
        // Changes just the last character, and always to a different one: a final "0" becomes "1",
        // anything else becomes "0". Length and shape stay as they were, so only the check inside
        // the name can tell the forgery apart.
        forged[forged.size() - 1] = forged.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
        const QByteArray partial = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n    <Prof";
        QTest::newRow("partial save") << ours << partial << true;
        QTest::newRow("empty, killed at once") << QFileInfo(TzXmlFile::temporaryPath(file)).fileName() << QByteArray()
                                               << true;
        QTest::newRow("our shape, check that does not hold") << forged << partial << false;
        // A proper temporary name, but made for RecentUsed.xml: a save of UserProfile.xml must
        // leave it, since it may belong to a save of that other file.
        QTest::newRow("another file's")
            << QFileInfo(TzXmlFile::temporaryPath(QStringLiteral("RecentUsed.xml"))).fileName() << partial << false;
        // Names a user might give to a copy. They start with the full file name as well, and the
        // last one has a suffix as irregular as a random one, so matching on the prefix or on the
        // suffix's look would delete them.
        for (const char *suffix : {".backup", ".old001", ".BACKUP", ".2024v1", ".a1B2c3"})
            QTest::addRow("the user's own %s", suffix) << file + QLatin1String(suffix) << partial << false;
    }

    // Only what a killed save of the same file leaves behind goes; the
    // user's own copies stay, whatever their names hold.
    void leftoversOfKilledSaves()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        // The leftover has to be there before the save, because it is the save that clears it
        // away. Apart from the clearing, the save must succeed as usual, which the names read back
        // confirm.
        QVERIFY(writeFile(dir.filePath(name), content));
        UserModel saved({QStringLiteral("p")});
        QVERIFY(saved.model.saveUserProfiles(file));
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
        QCOMPARE(readNames(file), QStringList(QStringLiteral("p")));
    }

    void lockHeldElsewhere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("user-defined profiles") << QStringLiteral("user");
        QTest::newRow("recently used") << QStringLiteral("recent");
        QTest::newRow("extension data") << QStringLiteral("ext");
    }

    // A lock that another save holds fails this one instead of waiting for it.
    void lockHeldElsewhere()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // Extension data is saved by folder and not by file name, so the path must be the name the
        // save uses in that folder; otherwise the lock would guard some other file.
        const QString file = dir.filePath(kind == QLatin1String("ext") ? QStringLiteral("profileext.data")
                                                                        : QStringLiteral("file.xml"));
        // The lock lies at the path TzFileLock gives for the file. A QLockFile held by another
        // object counts as taken even within one process, so no second program is needed.
        QLockFile held(TzFileLock::lockFilePath(file));
        QVERIFY(held.tryLock(0));

        UserModel model({QStringLiteral("p")});
        // The model gets something to store for each of the three kinds, so that a save has work
        // to do and cannot end early for lack of content.
        ProfileFixture::addRecentGroup(&model.model)->addRecentProfile(3, 10000);
        model.model.addprofileextdata(10000, 4);
        const bool saved = kind == QLatin1String("user")     ? model.model.saveUserProfiles(file)
                         : kind == QLatin1String("recent") ? model.model.saveRecentUsedProfiles(file)
                                                           : model.model.saveprofileextdata(dir.path());
        QVERIFY(!saved);
        QVERIFY(!QFile::exists(file));
        // Unlocking removes the lock file. Whatever the folder still holds after that was left by
        // the failed save, hence the empty list.
        held.unlock();
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    void threeWayMerge_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("firstChanges");
        QTest::addColumn<QStringList>("secondChanges");
        QTest::addColumn<QStringList>("after");

        // Changes: "+name" adds, "-name" deletes, "name=new" renames.
        QTest::newRow("both add under the same id")
            << words("") << words("+a") << words("+b") << words("b a");
        // In these rows the second model's own profiles come first and those taken in from the
        // file are appended: p, q and b keep their places, then a1 and a2 follow. Here b and a1
        // were also given the same id, so one of them must move.
        QTest::newRow("both add to a file with profiles")
            << words("p q") << words("+a1 +a2") << words("+b")
            << words("p q b a1 a2");
        QTest::newRow("deleted there, untouched here")
            << words("p q") << words("-p") << words("+b") << words("q b");
        QTest::newRow("deleted here, untouched there")
            << words("p q") << words("+a") << words("-q") << words("p a");
        QTest::newRow("deleted on both sides")
            << words("p q") << words("-p") << words("-p") << words("q");
        QTest::newRow("renamed there, untouched here")
            << words("p q") << words("p=p2") << words("+b")
            << words("p2 q b");
        // A change outweighs a deletion. The second model no longer has p, so the renamed p2 is
        // taken in like a new profile and lands behind q.
        QTest::newRow("renamed there, deleted here")
            << words("p q") << words("p=p2") << words("-p") << words("q p2");
        // The same rule the other way round: p3 survives the deletion made by the first save, and
        // keeps its place in front because it never left the second model.
        QTest::newRow("deleted there, renamed here")
            << words("p q") << words("-p") << words("p=p3") << words("p3 q");
        QTest::newRow("renamed on both sides: the later save wins")
            << words("p") << words("p=first") << words("p=second")
            << words("second");
    }

    // Two models read the same file, change their copies and save one after
    // the other; the file then holds both sides' work, and so do both models
    // once the first one reloads.
    void threeWayMerge()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, firstChanges);
        QFETCH(QStringList, secondChanges);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        {
            UserModel original(before);
            QVERIFY(original.model.saveUserProfiles(file));
        }
        // Both models read before either changes anything, which gives them the same starting
        // state. If the second read came after the first save, there would be nothing left to
        // merge.
        UserModel first;
        UserModel second;
        QVERIFY(first.read(file));
        QVERIFY(second.read(file));
        const auto change = [](UserModel &side, const QStringList &changes) {
            for (const QString &change : changes) {
                if (change.startsWith(QLatin1Char('+'))) {
                    side.add(change.mid(1));
                } else if (change.startsWith(QLatin1Char('-'))) {
                    // The item is looked up once and then taken out of the group and out of the
                    // model's cache, the two places where profiles are entered.
                    TzProfileItem *item = side.byName(change.mid(1));
                    side.group->removeItem(item);
                    side.model.removeCachedItem(item);
                } else {
                    // Split at the first "=": "p=p2" finds the profile p and names it p2.
                    side.byName(change.section(QLatin1Char('='), 0, 0))->setNativeName(change.section(QLatin1Char('='), 1));
                }
            }
        };
        change(first, firstChanges);
        change(second, secondChanges);
        // The order of the saves gives the rows their meaning: the first one writes what the rows
        // call "there", and the second, called "here", meets that file and has to merge with it.
        QVERIFY(first.model.saveUserProfiles(file));
        QVERIFY(second.model.saveUserProfiles(file));

        QCOMPARE(readNames(file), after);
        // The saving model must end up with the merged list too, in the same order as the file,
        // without a reload.
        QCOMPARE(profileNames(second.group), after);
        QVERIFY(first.model.reloadUserProfiles(file));
        // Sorted before comparing, because the first model may hold the profiles in another order
        // than the file. The expected list is sorted in place, which is possible only now that the
        // comparisons by order are done.
        QStringList reloaded = profileNames(first.group);
        reloaded.sort();
        after.sort();
        QCOMPARE(reloaded, after);

        // Every id once: a clash took a free id on the saving side.
        QSet<int> ids;
        for (int i = 0; i < second.group->itemCount(); ++i)
            ids.insert(second.group->item(i)->profileID());
        QCOMPARE(ids.size(), second.group->itemCount());
    }

    void processesSavingAtOnce_data()
    {
        QTest::addColumn<int>("hosts");
        QTest::newRow("two hosts") << 2;
        QTest::newRow("three hosts") << 3;
    }

    // Hosts saving in rounds at the same time: each round takes in the
    // others' changes, deletes the host's profile of the round before when
    // the round is even, adds one profile and saves. Nothing a host added and
    // kept is lost, nothing it deleted comes back, and no id is given out twice.
    void processesSavingAtOnce()
    {
        QFETCH(int, hosts);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        const int rounds = 101;
        // One tag for each host, used to tell the hosts' profiles apart. A row with more than
        // three hosts needs more tags, since at(i) must stay in range.
        const QStringList tags = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < hosts; ++i) {
            // Held by pointer because a QProcess can be neither copied nor moved, which a growing
            // vector would require.
            processes.emplace_back(new QProcess);
            // start() does not wait, so all hosts are under way before the loop below waits for
            // the first one. Waiting in this loop would run them one after another and test
            // nothing.
            processes.back()->start(QStringLiteral(TZPROFILE_CONCURRENTSAVER),
                                    {file, tags.at(i), QString::number(rounds)});
        }
        for (const auto &process : processes) {
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        UserModel read;
        QVERIFY(read.read(file));
        QStringList names = profileNames(read.group);
        // The order in the file depends on which host saved when, so both lists are sorted.
        names.sort();
        QStringList expected;
        // With 101 rounds, numbered 0 to 100, the even ones remain: 51 names a host, from "a-0" to
        // "a-100". The last round is even here anyway; its own condition matters for an even
        // count, where 4 rounds would leave 0, 2 and 3.
        for (int i = 0; i < hosts; ++i) {
            for (int round = 0; round < rounds; ++round) {
                // Odd rounds are deleted in the next one, the last excepted.
                if (round % 2 == 0 || round == rounds - 1)
                    expected << QStringLiteral("%1-%2").arg(tags.at(i)).arg(round);
            }
        }
        expected.sort();
        QCOMPARE(names, expected);
        QSet<int> ids;
        for (int i = 0; i < read.group->itemCount(); ++i)
            ids.insert(read.group->item(i)->profileID());
        // Fewer distinct ids than profiles would mean that two hosts' profiles share one.
        QCOMPARE(ids.size(), expected.size());
    }

    // A renumbered profile keeps its zoom mode.
    void renumberedProfileKeepsItsZoom()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        // Neither model reads the file first, so both start empty and give their first profile the
        // same id. The second save must then renumber b.
        UserModel first;
        UserModel second;
        first.add(QStringLiteral("a"));
        TzProfileItem *b = second.add(QStringLiteral("b"));
        // The zoom mode is filed under the profile's id, not in the profile, so it is lost unless
        // the renumbering moves it along.
        second.model.addprofileextdata(b->profileID(), 4);
        QVERIFY(first.model.saveUserProfiles(file));
        QVERIFY(second.model.saveUserProfiles(file));
        // Makes sure that a clash really was resolved; without it the zoom check below would pass
        // even if b had kept its id.
        QVERIFY(b->profileID() != first.byName(QStringLiteral("a"))->profileID());
        QCOMPARE(second.model.getprofileextdata(b->profileID()), 4);
    }

    // A save of a model that already matches the file leaves the file alone,
    // so two hosts that reload on every change do not answer each other for ever.
    void saveWithoutChangesWritesNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        UserModel model({QStringLiteral("p")});
        QVERIFY(model.model.saveUserProfiles(file));
        const QDateTime written = QFileInfo(file).lastModified();
        // A second way to notice a write: without write permission, opening the file for writing
        // fails for an ordinary user, even if the time stamp were too coarse to show the change.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QVERIFY(model.model.saveUserProfiles(file));
        QCOMPARE(QFileInfo(file).lastModified(), written);
        // Given back before the temporary folder is cleared, since Windows does not delete
        // read-only files.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    }
};

QTEST_MAIN(tst_UserSaves)
#include "tst_usersaves.moc"
