/*
 * Checks renaming and duplicating profiles through model indexes, and that rows, signals and the
 * picker's list agree afterwards. Each test builds a fresh Catalogue, turns a name from its data
 * table into an index with target(), makes the call and inspects the nodes. Only members of the
 * user group can be renamed, whereas catalogue profiles can be duplicated too, and the copy goes
 * to the user group. Refused calls must leave the model as it was.
 */
#include "profilefixture.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitemmodel_p.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace ProfileFixture;

namespace {

// Top-level rows: "All Profiles" (1), "Recent Used" (2), "User Defined" (3)
// and "Video" (5) with the catalogue's "Phone" (12) and "Tablet" (13). The
// user group holds "Zero" (0) and "Mine" (10000); "Mine" was picked last.
struct Catalogue
{
    // Groups come first because the profiles are put into them. Nothing is added to "All Profiles"
    // by hand, yet it lists Phone, Tablet, Zero and Mine in that order, which is why the tests
    // expect Mine at its row 3.
    Catalogue()
    {
        all = addGroup<TzProfileAllGroup>(&model, 1, QStringLiteral("All Profiles"));
        recent = addGroup<TzProfileRecentGroup>(&model, 2, QStringLiteral("Recent Used"));
        user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        video = addGroup(&model, 5, QStringLiteral("Video"));
        phone = addProfile(&model, 12, QStringLiteral("Phone"), video, 0);
        // Phone and Mine get different settings, so a duplicate with the right values must have
        // come from the right source.
        phone->width = 320;
        phone->videoCodecs = QStringLiteral("libx264$H.264");
        addProfile(&model, 13, QStringLiteral("Tablet"), video, 1);
        zero = addProfile(&model, 0, QStringLiteral("Zero"), user, 0);
        mine = addProfile(&model, 10000, QStringLiteral("Mine"), user, 1);
        mine->width = 1280;
        mine->audioCodecs = QStringLiteral("aac$AAC");
        // Tells the group that 10000 is in use, so the first id handed out is 10001.
        user->updateNextProfileID(10000);
        flattenTopLevel(&model);
        // Takes the group id and then the profile id, and gives Mine a third row, at 0 in "Recent
        // Used".
        recent->addRecentProfile(3, 10000);
        // Data the model stores by profile id, outside the item itself, so a duplicate has to
        // carry it over separately.
        model.addprofileextdata(10000, 5);
        // The same ids in another model.
        auto *otherUser = addGroup<TzProfileUserGroup>(&other, 3, QStringLiteral("User Defined"));
        addProfile(&other, 10000, QStringLiteral("Theirs"), otherUser, 0);
    }

    // A profile can have a row in several groups, so the profile alone does not determine an
    // index; the group selects which row is meant.
    QModelIndex rowOf(const TzProfileGroup *group, const TzProfileItem *item) const
    {
        return model.indexByGroupIDAndProfileID(group->groupID(), item->profileID());
    }

    // "target" names the index a table row acts on.
    QModelIndex target(const QString &name) const
    {
        if (name == QLatin1String("user"))
            return rowOf(user, mine);
        if (name == QLatin1String("user, through all profiles"))
            return rowOf(all, mine);
        if (name == QLatin1String("catalogue"))
            return rowOf(video, phone);
        if (name == QLatin1String("group"))
            return model.groupModelIndex(user);
        if (name == QLatin1String("other model"))
            return other.indexByGroupIDAndProfileID(3, 10000);
        // "invalid" has no branch of its own and ends here, as would a misspelt name.
        return {};
    }

    TzProfileModel model;
    TzProfileModel other;
    // These point at nodes in model and are not deleted here.
    TzProfileAllGroup *all = nullptr;
    TzProfileRecentGroup *recent = nullptr;
    TzProfileUserGroup *user = nullptr;
    TzProfileGroup *video = nullptr;
    TzProfileItem *phone = nullptr;
    TzProfileItem *zero = nullptr;
    TzProfileItem *mine = nullptr;
};

// The rows a dataChanged spy saw, as "group:row".
QStringList changedRows(const QSignalSpy &spy, const TzProfileModel &model)
{
    QStringList rows;
    // Only the top left index is read, so a signal that spans several rows is listed by its first
    // row.
    for (const QList<QVariant> &arguments : spy) {
        const QModelIndex topLeft = arguments.at(0).toModelIndex();
        rows << model.groupByModelIndex(topLeft.parent())->nativeName() + QLatin1Char(':')
                    + QString::number(topLeft.row());
    }
    return rows;
}

} // namespace

// No test depends on another: each has its own Catalogue, so renames and added profiles end with
// the test that made them.
class tst_UserProfileEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A name must be non-empty and not used by another profile, whether catalogue or user, with
    // case taken into account. The index must lead to a user profile of this very model.
    void renameUserProfile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("renamed");

        QTest::newRow("new name") << "user" << "Holiday" << true;
        // The row under "All Profiles" leads to the same item, so what counts is where the profile
        // belongs, not which group the index was taken from.
        QTest::newRow("through all profiles") << "user, through all profiles" << "Holiday" << true;
        QTest::newRow("differs in case only from a catalogue name") << "user" << "phone" << true;
        QTest::newRow("empty") << "user" << "" << false;
        QTest::newRow("a catalogue profile's name") << "user" << "Phone" << false;
        QTest::newRow("another user profile's name") << "user" << "Zero" << false;
        QTest::newRow("catalogue profile") << "catalogue" << "Holiday" << false;
        QTest::newRow("group row") << "group" << "Holiday" << false;
        // An invalid index decodes to profile 0, here a user profile.
        QTest::newRow("invalid index") << "invalid" << "Holiday" << false;
        // The ids 3 and 10000 exist in both models, so if only the ids were looked at, "Mine"
        // would be renamed by mistake.
        QTest::newRow("index of another model") << "other model" << "Holiday" << false;
    }

    void renameUserProfile()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(bool, renamed);
        Catalogue c;
        // Checks the model's consistency whenever it signals a change, and reports a breach as a
        // test failure.
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&c.model, &QAbstractItemModel::dataChanged);

        QCOMPARE(c.model.renameUserProfile(c.target(target), name), renamed);
        QCOMPARE(c.mine->nativeName(), renamed ? name : QStringLiteral("Mine"));
        // Zero guards the invalid index case, where decoding without a validity check would rename
        // this profile.
        QCOMPARE(c.zero->nativeName(), QStringLiteral("Zero"));
        QCOMPARE(c.phone->nativeName(), QStringLiteral("Phone"));
        // Every row that shows the profile is told.
        const QStringList rows = {QStringLiteral("User Defined:1"), QStringLiteral("All Profiles:3"),
                                  QStringLiteral("Recent Used:0")};
        // Which rows are signalled matters, not their order, so both lists are sorted before
        // comparing. A refused rename expects an empty list.
        QStringList seen = changedRows(changed, c.model);
        seen.sort();
        QStringList expected = renamed ? rows : QStringList();
        expected.sort();
        QCOMPARE(seen, expected);
        if (renamed)
            QCOMPARE(c.rowOf(c.recent, c.mine).data().toString(), name);
    }

    // The profile's own name must not count as taken: the call succeeds, but with nothing to
    // redraw it sends no signal.
    void renameToItsOwnNameChangesNothing()
    {
        Catalogue c;
        QSignalSpy changed(&c.model, &QAbstractItemModel::dataChanged);
        QVERIFY(c.model.renameUserProfile(c.target(QStringLiteral("user")), QStringLiteral("Mine")));
        QCOMPARE(changed.count(), 0);
    }

    // The picker's list of the user group follows a rename and a duplicate.
    void pickerListFollows()
    {
        Catalogue c;
        TzProfileItemModel list;
        // The source model is set first, because the root index belongs to it.
        list.setModel(&c.model);
        list.setRootIndex(c.model.groupModelIndex(c.user));
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        QVERIFY(c.model.renameUserProfile(c.target(QStringLiteral("user")), QStringLiteral("Holiday")));
        // The source model signals three rows for this rename, but the list shows only the user
        // group and must pass on just the one beneath its root.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(list.index(1).data().toString(), QStringLiteral("Holiday"));

        // The source lies in "Video", outside the list's root, yet the copy appears in the list,
        // which grows from two rows to three.
        QVERIFY(c.model.duplicateUserProfile(c.target(QStringLiteral("catalogue"))).isValid());
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.index(2).data().toString(), QStringLiteral("Phone (copy)"));
    }

    // An empty expected name stands for a refused call.
    void duplicateUserProfile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");

        QTest::newRow("catalogue profile") << "catalogue" << QStringList{} << "Phone (copy)";
        QTest::newRow("user profile") << "user" << QStringList{} << "Mine (copy)";
        // The number is appended to the whole copy name: "Phone (copy)" is taken, so "Phone (copy)
        // (2)" is tried, then "(3)".
        QTest::newRow("a copy exists") << "catalogue" << QStringList{QStringLiteral("Phone (copy)")}
                                       << "Phone (copy) (2)";
        QTest::newRow("two copies exist") << "catalogue" << QStringList{QStringLiteral("Phone (copy)"), QStringLiteral("Phone (copy) (2)")}
                                          << "Phone (copy) (3)";
        QTest::newRow("group row") << "group" << QStringList{} << "";
        QTest::newRow("invalid index") << "invalid" << QStringList{} << "";
        QTest::newRow("index of another model") << "other model" << QStringList{} << "";
    }

    void duplicateUserProfile()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        Catalogue c;
        // The earlier copies go into "Video", so names must be unique across the model and not
        // only within the user group. Each id is requested after the previous profile was added,
        // giving 10001 and then 10002.
        for (const QString &name : existing)
            addProfile(&c.model, c.user->nextProfileID(), name, c.video);
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counted before the call; as rows start at 0, it is also the row an appended copy gets.
        const int userRows = c.user->itemCount();
        const QModelIndex sourceIndex = c.target(target);
        // Used only after the early return below, when the index is known to name a profile.
        const TzProfileItem *source = c.model.profileByModelIndex(sourceIndex);

        const QModelIndex copy = c.model.duplicateUserProfile(sourceIndex);
        if (expected.isEmpty()) {
            QVERIFY(!copy.isValid());
            QCOMPARE(c.user->itemCount(), userRows);
            return;
        }
        QCOMPARE(copy.parent(), c.model.groupModelIndex(c.user));
        QCOMPARE(copy.row(), userRows);
        TzProfileItem *item = c.model.profileByModelIndex(copy);
        QCOMPARE(item->nativeName(), expected);
        QVERIFY(item != source);
        // Each existing copy has used up one id: with two of them the new profile gets 10003.
        QCOMPARE(item->profileID(), 10001 + int(existing.size()));
        QCOMPARE(item->width, source->width);
        QCOMPARE(item->videoCodecs, source->videoCodecs);
        QCOMPARE(item->audioCodecs, source->audioCodecs);
        QCOMPARE(c.model.getprofileextdata(item->profileID()), c.model.getprofileextdata(source->profileID()));
        QVERIFY(c.model.isUserProfile(item));
    }

    // With no id left the copy cannot be added, and the attempt must leave behind neither a row
    // nor an object.
    void duplicateFailsCleanlyWhenFull()
    {
        Catalogue c;
        // Starts at 1 because Zero already holds 0. Ids in use are skipped so that none is added
        // twice.
        for (int id = 1; id <= TzProfileIDs::MaxProfileID; ++id) {
            if (!c.model.profileByID(id))
                addProfile(&c.model, id, QString(), c.video);
        }
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int profiles = c.model.cachedItemCount();
        // The item count covers only what the model has registered. Counting child objects as well
        // finds a copy that was created but never added or deleted.
        const int objects = int(c.model.findChildren<TzProfileItem *>(QString(), Qt::FindDirectChildrenOnly).size());
        QVERIFY(!c.model.duplicateUserProfile(c.target(QStringLiteral("catalogue"))).isValid());
        QCOMPARE(c.model.cachedItemCount(), profiles);
        QCOMPARE(int(c.model.findChildren<TzProfileItem *>(QString(), Qt::FindDirectChildrenOnly).size()), objects);
    }
};

QTEST_MAIN(tst_UserProfileEdit)
#include "tst_userprofileedit.moc"
