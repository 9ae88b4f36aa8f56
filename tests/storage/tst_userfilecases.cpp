/*
 * Drives several hosts against one shared user profile file and checks what the file and the hosts
 * hold afterwards. The table-driven test names a case, run() plays it out in a temporary folder
 * and fills an Outcome, and cases() compares that with the expected names. Two more tests cover
 * long random sequences of host actions and a save made while another process holds the lock. A
 * Host stands for one running program: its changes stay in its own model until save(), and the
 * file is the only state that hosts share. Names identify profiles in the checks, because an id
 * may differ between hosts.
 */
#include "profilefixture.h"
#include "tzxmlfile_p.h"

#include <TzProfile>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using ProfileFixture::readFile;
using ProfileFixture::writeFile;

namespace {

// One host: a model with its user group, loaded from the shared file.
struct Host
{
    // Loads at once, so what a host knows of the file dates from its construction until it saves
    // or reloads. A file that is missing or cannot be read leaves the group empty and raises no
    // error here.
    explicit Host(const QString &file)
        : group(ProfileFixture::addUserGroup(&model))
        , file(file)
    {
        TzProfile().readUserProfileFile(group, file, QString());
    }

    // Takes the next id this host believes to be free, so two hosts that loaded the same file can
    // pick the same one. Equal seeds stand for equal settings under different names.
    TzProfileItem *add(const QString &name, int seed = 1)
    {
        return ProfileFixture::addUserProfile(&model, group, group->nextProfileID(), seed, name);
    }

    // Returns the first match in group order, or null when no profile has the name. It compares
    // the current name, so a renamed profile is found only under its new one.
    TzProfileItem *byName(const QString &name) const
    {
        for (int i = 0; i < group->itemCount(); ++i) {
            if (group->item(i)->nativeName() == name)
                return group->item(i);
        }
        return nullptr;
    }

    // The name must be one the host holds. The item is looked up once and kept, because byName()
    // no longer finds it after it has left the group, while the model's cache still has to drop
    // it.
    void remove(const QString &name)
    {
        TzProfileItem *item = byName(name);
        group->removeItem(item);
        model.removeCachedItem(item);
    }

    // Both go by the file member as it is at the time of the call, so a case can point a loaded
    // host at another path.
    bool save() { return model.saveUserProfiles(file); }
    bool reload() { return model.reloadUserProfiles(file); }

    // Sorted, so that comparisons do not depend on the order in which profiles were merged. A name
    // held twice is listed twice, which lets a test see doubled profiles.
    QStringList names() const
    {
        QStringList names;
        for (int i = 0; i < group->itemCount(); ++i)
            names.append(group->item(i)->nativeName());
        names.sort();
        return names;
    }

    // Left in group order with repeats kept, as distinct() needs the repeats to find a clash.
    QList<int> ids() const
    {
        QList<int> ids;
        for (int i = 0; i < group->itemCount(); ++i)
            ids.append(group->item(i)->profileID());
        return ids;
    }

    // Must stay declared before group: members are initialised in this order, and the group is
    // made from the address of the model.
    TzProfileModel model;
    TzProfileUserGroup *group = nullptr;
    QString file;
};

// What the file holds, as a fresh host reads it.
QStringList fileNames(const QString &file)
{
    return Host(file).names();
}

// Sorted in the same way as Host::names(), so the two lists compare equal whatever order the words
// are written in.
QStringList words(const char *spaceSeparated)
{
    QStringList list = QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// A set drops repeats, so ids 3, 5, 5 give a set of 2 against a list of 3 and the result is false.
bool distinct(const QList<int> &ids)
{
    return QSet<int>(ids.cbegin(), ids.cend()).size() == ids.size();
}

// A file of profiles a..., saved by a host of its own.
void seed(const QString &file, const QStringList &names)
{
    // A failing check here returns from this helper alone. The calling test goes on, and the
    // failure shows through QTest::currentTestFailed().
    Host writer(file);
    for (const QString &name : names)
        writer.add(name);
    QVERIFY(writer.save());
}

} // namespace

class tst_UserFileCases : public QObject
{
    Q_OBJECT

public:
    enum class Case {
        BackupsKept,
        FreedIDNotReused,
        TruncatedFile,
        FullIDSpace,
        ExportOntoLiveFile,
        ExportThroughLinkElsewhere,
        PipeInPlace,
        IdenticalAdditions,
        DuplicateIDs,
        EditsOnBothHosts,
        OwnershipKept,
        TooManyRecords,
    };

    // Each case ends with what the file holds and what each host shows.
    struct Outcome
    {
        // Sorted names, or an empty list when the path does not lead to a regular file.
        QStringList file;
        // One sorted list for each host a case reports, in the order the case puts them there. The
        // expected rows follow the same order.
        QList<QStringList> hosts;
    };

private:
    // The outcome comes back through a parameter because the QVERIFY and QCOMPARE macros leave a
    // function with a plain return, which a function returning a value could not compile.
    void run(Case which, const QString &dir, Outcome &out);

private Q_SLOTS:
    void cases_data();
    void cases();
    void randomHostsKeepEveryProfile_data();
    void randomHostsKeepEveryProfile();
    void lockWaitsForAHostThatProgresses_data();
    void lockWaitsForAHostThatProgresses();
};

// Lets the enum travel through the test table. It has to follow the class that defines the enum
// and come before the functions that add or fetch the column.
Q_DECLARE_METATYPE(tst_UserFileCases::Case)

void tst_UserFileCases::cases_data()
{
    QTest::addColumn<Case>("which");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QList<QStringList>>("hosts");

    QTest::newRow("1 saves keep the user's backups") << Case::BackupsKept << words("a b") << QList<QStringList>{words("a b")};
    // The restarted host shows no "b" because it does not reload after the other host's save has
    // put "b" back into the file.
    QTest::newRow("2 a freed id is not handed out again")
        << Case::FreedIDNotReused << words("a b q") << QList<QStringList>{words("a q"), words("a b q")};
    QTest::newRow("3 a save over a truncated file drops nothing of the others")
        << Case::TruncatedFile << words("a b c x")
        << QList<QStringList>{words("a b c x"), words("a b c x"), words("a b c x")};
    // The host has room for four of the eight profiles and shows only those, while the file must
    // still hold all eight.
    QTest::newRow("4 profiles without a free id are carried")
        << Case::FullIDSpace << words("f0 f1 f2 f3 f4 f5 f6 f7") << QList<QStringList>{words("f0 f1 f2 f3")};
    QTest::newRow("5 export through a link onto the live file")
        << Case::ExportOntoLiveFile << words("a b c") << QList<QStringList>{words("a b c")};
    QTest::newRow("5 export through a link onto another file")
        << Case::ExportThroughLinkElsewhere << words("a b") << QList<QStringList>{words("a b")};
    // The expected file list is empty because a pipe is not a regular file, so run() does not try
    // to read names from it.
    QTest::newRow("6 a pipe in the file's place") << Case::PipeInPlace << QStringList() << QList<QStringList>{words("a")};
    QTest::newRow("7 identical additions on two hosts")
        << Case::IdenticalAdditions << words("a copy copy") << QList<QStringList>{words("a copy copy"), words("a copy copy")};
    QTest::newRow("7 a file with duplicate ids")
        << Case::DuplicateIDs << words("a") << QList<QStringList>{words("a"), words("a")};
    QTest::newRow("7 edits of one profile on two hosts")
        << Case::EditsOnBothHosts << words("a renamed") << QList<QStringList>{words("a renamed"), words("a renamed")};
    QTest::newRow("8 ownership and mode kept") << Case::OwnershipKept << words("a b") << QList<QStringList>{words("a b")};
    QTest::newRow("8 more records than a user file holds")
        << Case::TooManyRecords << words("a") << QList<QStringList>{words("a")};
}

// Every case keeps the user's profiles: none is lost, none comes back after
// its deletion, none is doubled unless two hosts each made it.
void tst_UserFileCases::cases()
{
    QFETCH(Case, which);
    QFETCH(QStringList, file);
    QFETCH(QList<QStringList>, hosts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Outcome out;
    run(which, dir.path(), out);
    // A check that fails inside run() ends only run(). Without this return the half-filled outcome
    // would be compared as well and would add a misleading second failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(out.file, file);
    QCOMPARE(out.hosts, hosts);
}

void tst_UserFileCases::run(Case which, const QString &dir, Outcome &out)
{
    const QString file = dir + QStringLiteral("/UserProfile.xml");
    switch (which) {
    case Case::BackupsKept: {
        // These names all begin with the data file's own name, one differing only in letter case,
        // so any tidying by name pattern during a save or an export would show up as a lost
        // backup.
        const QStringList backups = {QStringLiteral("UserProfile.xml.backup"), QStringLiteral("UserProfile.xml.old001"),
                                     QStringLiteral("UserProfile.xml.BACKUP"), QStringLiteral("UserProfile.xml.2024v1")};
        seed(file, {QStringLiteral("a"), QStringLiteral("b")});
        for (const QString &backup : backups)
            QVERIFY(QFile::copy(file, dir + QLatin1Char('/') + backup));
        Host host(file);
        // Adding and later removing "c" makes both saves write a real change, and leaves the file
        // with "a b" again.
        host.add(QStringLiteral("c"));
        QVERIFY(host.save());
        QVERIFY(host.model.exportUserProfiles(dir + QStringLiteral("/exported.xml")));
        host.remove(QStringLiteral("c"));
        QVERIFY(host.save());
        for (const QString &backup : backups)
            QCOMPARE(fileNames(dir + QLatin1Char('/') + backup), words("a b"));
        out.hosts = {host.names()};
        break;
    }
    case Case::FreedIDNotReused: {
        seed(file, {QStringLiteral("a"), QStringLiteral("b")});
        // On the heap so that it can be destroyed before its successor is built, as when a program
        // is closed and started again.
        auto *first = new Host(file);
        Host other(file);
        // Read before the removal, since the profile cannot be looked up by name afterwards.
        const int freed = first->byName(QStringLiteral("b"))->profileID();
        first->remove(QStringLiteral("b"));
        QVERIFY(first->save());
        delete first;
        // Restarted: the id of "b" stays taken, for "other" still holds "b".
        Host restarted(file);
        QVERIFY(restarted.add(QStringLiteral("q"))->profileID() != freed);
        QVERIFY(restarted.save());
        // The spy has to exist before the save, or the signal emitted during it would be missed.
        QSignalSpy overridden(&other.model, &TzProfileModel::userProfileEditsOverridden);
        // Edits a profile the other host has already deleted from the file. The edit wins over the
        // deletion: "b" returns under its old id, and the signal reports that id once.
        other.byName(QStringLiteral("b"))->width = 1234;
        QVERIFY(other.save());
        QCOMPARE(overridden.count(), 1);
        QCOMPARE(overridden.at(0).at(0).value<QList<int>>(), QList<int>{freed});
        QVERIFY(distinct(other.ids()));
        out.hosts = {restarted.names(), other.names()};
        break;
    }
    case Case::TruncatedFile: {
        seed(file, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        Host first(file);
        Host second(file);
        const QByteArray whole = readFile(file);
        // Half of the file lacks the closing root tag, so it is no longer well-formed XML, and a
        // host starting now sees no profiles.
        QVERIFY(writeFile(file, whole.left(whole.size() / 2)));
        Host late(file);
        QCOMPARE(late.names(), QStringList());
        late.add(QStringLiteral("x"));
        QVERIFY(late.save());
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".unreadable")));
        // The second host has changed nothing, yet its save must bring "a b c" back beside "x". It
        // also takes "x" over itself, which is why only the other two hosts reload before the
        // names are compared.
        QVERIFY(second.save());
        QVERIFY(first.reload());
        QVERIFY(late.reload());
        QVERIFY(distinct(first.ids()));
        out.hosts = {first.names(), second.names(), late.names()};
        break;
    }
    case Case::FullIDSpace: {
        QStringList names;
        for (int i = 0; i < 8; ++i)
            names.append(QStringLiteral("f%1").arg(i));
        seed(file, names);
        // A catalogue that, updated, holds every id but four.
        Host host{QString()};
        // Takes the ids from 1 to the maximum less four before the user file is read. The order
        // matters: the eight profiles then compete for four free ids.
        for (int id = 1; id <= TzProfileIDs::MaxProfileID - 4; ++id)
            ProfileFixture::addProfile(&host.model, id, QStringLiteral("c"));
        QVERIFY(TzProfile().readUserProfileFile(host.group, file, QString()));
        host.file = file;
        // Eight profiles less four free ids leaves four that the model carries without showing.
        // The save that follows must write those back too.
        QCOMPARE(host.model.hiddenUserProfileCount(), 4);
        QVERIFY(host.save());
        out.hosts = {host.names()};
        break;
    }
    case Case::ExportOntoLiveFile: {
#ifdef Q_OS_UNIX
        seed(file, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        Host host(file);
        const QString link = dir + QStringLiteral("/export.xml");
        QVERIFY(QFile::link(file, link));
        const QModelIndexList one; // all of them, onto their own file
        // Both the link and the direct path lead to the file the host itself works on, so both
        // exports must be refused. The save afterwards shows that the host can still write there.
        QVERIFY(!host.model.exportUserProfiles(link, one));
        QVERIFY(!host.model.exportUserProfiles(file));
        QVERIFY(host.save());
        out.hosts = {host.names()};
#else
        QSKIP("needs symbolic links");
#endif
        break;
    }
    case Case::ExportThroughLinkElsewhere: {
#ifdef Q_OS_UNIX
        seed(file, {QStringLiteral("a"), QStringLiteral("b")});
        const QString other = dir + QStringLiteral("/notes.txt");
        QVERIFY(writeFile(other, "my notes"));
        const QString link = dir + QStringLiteral("/export.xml");
        QVERIFY(QFile::link(other, link));
        Host host(file);
        // The export must refuse the link and not write through it, so the notes at its far end
        // stay byte for byte the same.
        QVERIFY(!host.model.exportUserProfiles(link));
        QCOMPARE(readFile(other), QByteArray("my notes"));
        // A plain file the host names is its to replace.
        const QString plain = dir + QStringLiteral("/plain.xml");
        QVERIFY(writeFile(plain, "old export"));
        QVERIFY(host.model.exportUserProfiles(plain));
        QCOMPARE(fileNames(plain), words("a b"));
        out.hosts = {host.names()};
#else
        QSKIP("needs symbolic links");
#endif
        break;
    }
    case Case::PipeInPlace: {
#ifdef Q_OS_UNIX
        // Opening a pipe for reading normally blocks until something opens the other end, so a
        // host that opened it carelessly would hang the test here and not merely fail a check.
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        Host host(file);
        host.add(QStringLiteral("a"));
        QVERIFY(!host.save());
        QVERIFY(::mkfifo(QFile::encodeName(dir + QStringLiteral("/profileext.data")).constData(), 0600) == 0);
        QVERIFY(!host.model.saveprofileextdata(dir));
        QVERIFY(!host.model.exportUserProfiles(file));
        QVERIFY(!host.reload());
        // A pipe where the lock belongs is not waited on either.
        const QString other = dir + QStringLiteral("/Other.xml");
        QVERIFY(::mkfifo(QFile::encodeName(other + QStringLiteral(".lock")).constData(), 0600) == 0);
        host.file = other;
        QVERIFY(!host.save());
        // The refused saves must also not have replaced the pipe with a regular file.
        QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
        out.hosts = {host.names()};
#else
        QSKIP("needs pipes");
#endif
        break;
    }
    case Case::IdenticalAdditions: {
        seed(file, {QStringLiteral("a")});
        Host first(file);
        Host second(file);
        // Both duplicate the same profile: the same settings, the same name, the same id.
        QCOMPARE(first.add(QStringLiteral("copy"), 7)->profileID(), second.add(QStringLiteral("copy"), 7)->profileID());
        QVERIFY(first.save());
        QVERIFY(second.save());
        QVERIFY(first.reload());
        QVERIFY(distinct(second.ids()));
        out.hosts = {first.names(), second.names()};
        break;
    }
    case Case::DuplicateIDs: {
        // Two records share id 10000. The host must show both, so it has to tell them apart by
        // more than the id in the file.
        QVERIFY(writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n"
                                "<Profile><Id value=\"10000\"/><ProfileName value=\"a\"/></Profile>\n"
                                "<Profile><Id value=\"10000\"/><ProfileName value=\"twin\"/></Profile>\n"
                                "</UserProfileSet>\n"));
        Host first(file);
        Host second(file);
        QCOMPARE(first.names(), words("a twin"));
        first.remove(QStringLiteral("twin"));
        QVERIFY(first.save());
        // The other host's copy of the twin is the one deleted, under whatever id it read it.
        QVERIFY(second.save());
        QVERIFY(first.reload());
        QVERIFY(second.reload());
        out.hosts = {first.names(), second.names()};
        break;
    }
    case Case::EditsOnBothHosts: {
        seed(file, {QStringLiteral("a"), QStringLiteral("b")});
        Host first(file);
        Host second(file);
        // The hosts change different properties of one profile, a width here and the name below.
        // The later save is the one that finds the conflict and reports the id, and its name is
        // what both hosts show in the end.
        first.byName(QStringLiteral("b"))->width = 4000;
        second.byName(QStringLiteral("b"))->setNativeName(QStringLiteral("renamed"));
        const int id = second.byName(QStringLiteral("renamed"))->profileID();
        QVERIFY(first.save());
        QSignalSpy overridden(&second.model, &TzProfileModel::userProfileEditsOverridden);
        QVERIFY(second.save());
        QCOMPARE(overridden.count(), 1);
        QCOMPARE(overridden.at(0).at(0).value<QList<int>>(), QList<int>{id});
        QVERIFY(first.reload());
        out.hosts = {first.names(), second.names()};
        break;
    }
    case Case::OwnershipKept: {
#ifdef Q_OS_UNIX
        seed(file, {QStringLiteral("a")});
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
        // Root may give the file any group; anyone else one of their own.
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        // Picks a group other than the default where possible, so that a newly created file would
        // not have it by chance. With three groups the last, groups[2], is used; with one group,
        // or when getgroups() fails and gives -1, the effective group serves.
        const gid_t group = ::geteuid() == 0 ? gid_t(4242) : count > 1 ? groups[count - 1] : ::getegid();
        // An owner of -1 tells chown() to leave the owner alone and change only the group.
        QVERIFY(::chown(QFile::encodeName(file).constData(), uid_t(-1), group) == 0);
        Host host(file);
        host.add(QStringLiteral("b"));
        QVERIFY(host.save());
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(info.st_gid, group);
        // The mask strips the file type bits. Read and write for owner and group make 0660, as set
        // before the save.
        QCOMPARE(info.st_mode & 0777, mode_t(0660));
        out.hosts = {host.names()};
#else
        QSKIP("needs POSIX ownership");
#endif
        break;
    }
    case Case::TooManyRecords: {
        // Empty records cost a reader far more than their bytes: a file of more
        // than a user file holds is refused whole, and kept aside on the next save.
        QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n";
        // The comparison includes the maximum, so the file holds exactly one record more than is
        // allowed.
        for (int i = 0; i <= TzXmlFile::MaxUserFileRecords; ++i)
            content += "<Profile/>\n";
        content += "</UserProfileSet>\n";
        QVERIFY(writeFile(file, content));
        Host host(file);
        QCOMPARE(host.names(), QStringList());
        host.add(QStringLiteral("a"));
        QVERIFY(host.save());
        QCOMPARE(readFile(file + QStringLiteral(".unreadable")), content);
        out.hosts = {host.names()};
        break;
    }
    }
    // Read by a fresh host with an empty catalogue, so ids taken in a case's own hosts do not hide
    // any profile here.
    out.file = QFileInfo(file).isFile() ? fileNames(file) : QStringList();
}

void tst_UserFileCases::randomHostsKeepEveryProfile_data()
{
    QTest::addColumn<bool>("truncating");
    QTest::newRow("adding, deleting, saving, reloading, restarting") << false;
    QTest::newRow("and truncating the file now and then") << true;
}

// Two or three hosts on one file, each step one of them adding, deleting,
// saving, reloading or starting anew (what it had not saved is gone), and
// in the second row the file cut in half now and then. At the end every
// host saves. The file holds what was saved and not deleted by a save, each
// profile once under an id of its own; once files were cut, what only the
// cut bytes held is in the copies kept aside, and what a host still held is
// in the file, but a profile deleted before a cut may come back.
void tst_UserFileCases::randomHostsKeepEveryProfile()
{
    QFETCH(bool, truncating);
    // A fixed seed gives the same sequence of steps on each run, so a failing trial number can be
    // reproduced.
    QRandomGenerator random(4242);
    for (int trial = 0; trial < 60; ++trial) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
        std::vector<std::unique_ptr<Host>> hosts;
        for (int i = 0, count = 2 + random.bounded(2); i < count; ++i)
            hosts.emplace_back(new Host(file));
        // What each host has added or deleted since its last successful save, by name. The saved
        // and gone sets below hold what has reached the file.
        QVector<QSet<QString>> added(int(hosts.size()));
        QVector<QSet<QString>> deleted(int(hosts.size()));
        QSet<QString> saved;
        QSet<QString> gone;
        // Moves a host's pending changes to the shared record only when its save succeeded. After
        // a failed save they stay pending and count with the next one that works.
        const auto commit = [&](int i) {
            if (!hosts.at(i)->save())
                return;
            saved += added.at(i);
            gone += deleted.at(i);
            added[i].clear();
            deleted[i].clear();
        };
        for (int step = 0, next = 0; step < 40; ++step) {
            const int i = random.bounded(int(hosts.size()));
            Host &host = *hosts.at(i);
            // The range is 0 to 9, or 0 to 10 when truncating, so the default branch that cuts the
            // file is reached only in the second row.
            switch (random.bounded(truncating ? 11 : 10)) {
            case 0: case 1: case 2: {
                // The counter never repeats within a trial, so a name in the gone set cannot
                // belong to a later profile as well.
                const QString name = QStringLiteral("p%1").arg(next++);
                // Only three seeds are used, so many profiles share their settings and differ by
                // name alone, which tempts a merge to take them for one.
                ProfileFixture::addUserProfile(&host.model, host.group, host.group->nextProfileID(),
                                               int(random.bounded(3)), name);
                added[i].insert(name);
                break;
            }
            case 3: case 4:
                if (host.group->itemCount() > 0) {
                    const QString name = host.group->item(random.bounded(host.group->itemCount()))->nativeName();
                    host.remove(name);
                    // A profile added and deleted between two saves never reached the file, so it
                    // is dropped from the pending additions and not recorded as a deletion.
                    if (!added[i].remove(name))
                        deleted[i].insert(name);
                }
                break;
            case 5: case 6: case 7:
                commit(i);
                break;
            case 8:
                // The pending sets are left alone, which means the test expects unsaved additions
                // and deletions to survive a reload.
                host.reload();
                break;
            case 9:
                // Destroys the object that the reference above names, so the reference must not be
                // used after this point in the step.
                hosts[i].reset(new Host(file));
                added[i].clear();
                deleted[i].clear();
                break;
            default: {
                QFile cut(file);
                // The size is tested first: a missing file has size 0, and opening it for reading
                // and writing would create it.
                if (cut.size() > 1 && cut.open(QIODevice::ReadWrite))
                    cut.resize(cut.size() / 2);
                break;
            }
            }
        }
        // Collected before the final saves, as those merge the file into the hosts and would blur
        // what they held by themselves.
        QSet<QString> held;
        for (const auto &host : hosts) {
            const QStringList names = host->names();
            held += QSet<QString>(names.cbegin(), names.cend());
        }
        for (int i = 0; i < int(hosts.size()); ++i)
            commit(i);
        // commit() passes over a failed save in silence, so this second round checks that each
        // host can save once all pending changes have been offered.
        for (const auto &host : hosts)
            QVERIFY(host->save());

        const Host result(file);
        const QStringList names = result.names();
        const QSet<QString> kept(names.cbegin(), names.cend());
        // The set is smaller than the list as soon as one name occurs twice. The trial number is
        // the failure message.
        QVERIFY2(kept.size() == names.size(), qPrintable(QString::number(trial)));
        QVERIFY2(distinct(result.ids()), qPrintable(QString::number(trial)));
        // With p1, p2 and p3 saved and the deletion of p2 saved too, p1 and p3 are expected.
        const QSet<QString> expected = saved - gone;
        if (truncating) {
            // Only a loss is checked here: a profile that was expected and still held by some host
            // must be in the file. Extra names are allowed, since a cut can undo a deletion.
            QVERIFY2(((expected & held) - kept).isEmpty(), qPrintable(QString::number(trial)));
        } else {
            QCOMPARE(kept, expected);
        }
    }
}

void tst_UserFileCases::lockWaitsForAHostThatProgresses_data()
{
    QTest::addColumn<bool>("progressing");
    QTest::addColumn<bool>("saves");
    QTest::newRow("a save that makes progress is waited for") << true << true;
    QTest::newRow("a host that hangs is given up") << false << false;
}

// Another process holds the lock well beyond the quiet spell, writing its
// temporary file all the while, or not at all.
void tst_UserFileCases::lockWaitsForAHostThatProgresses()
{
    QFETCH(bool, progressing);
    QFETCH(bool, saves);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
    seed(file, {QStringLiteral("a")});
    QProcess holder;
    holder.start(QStringLiteral(TZPROFILE_LOCKHOLDER),
                 {file, QStringLiteral("3000"), progressing ? QStringLiteral("1") : QStringLiteral("0")});
    // Waits for the child's own word that it has the lock. Starting the save any earlier could let
    // it finish before the lock is taken and prove nothing.
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    Host host(file);
    host.add(QStringLiteral("b"));
    QCOMPARE(host.save(), saves);
    QVERIFY(holder.waitForFinished(20000));
    QCOMPARE(holder.exitCode(), 0);
    // Read after the holder has ended, so its lock and its writing cannot affect the result. A
    // save that gave up must leave only "a".
    QCOMPARE(fileNames(file), saves ? words("a b") : words("a"));
}

// Supplies main() and runs the private slots, pairing each test with its _data function. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_UserFileCases)

#include "tst_userfilecases.moc"
