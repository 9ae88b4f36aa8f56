/*
 * Exercises the profile tree model with real groups and profiles and no mock behind it. Most tests
 * build the small catalogue first, look up rows by index, id or name, change something, and check
 * both the new state and the signals sent on the way. A log object turns those signals into one
 * string, so that their order can be compared in a single step. In many tests a
 * QAbstractItemModelTester stays attached while the model changes, which also checks that indexes,
 * parents and row counts agree with each other.
 */
#include "profilefixture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ProfileFixture;

namespace {

// Top-level rows: 0 "All Profiles" (1), 1 "Recent Used" (2), 2 "Video" (5),
// 3 "User Defined" (3). "Video" shows profiles 12, 14 (through its hidden
// sub-group 7) and 13; the user group holds 10000.
struct Catalogue
{
    // Groups come first because the profiles are filed into them. The numbers passed with phone,
    // hidden and tablet (0, 1, 2) give the order in which the "Video" rows come out: Phone, then
    // Watch in place of the hidden group, then Tablet. Flattening comes last, once the whole tree
    // is in place.
    Catalogue()
    {
        all = addGroup<TzProfileAllGroup>(&model, 1, QStringLiteral("All Profiles"));
        recent = addGroup<TzProfileRecentGroup>(&model, 2, QStringLiteral("Recent Used"));
        video = addGroup(&model, 5, QStringLiteral("Video"));
        user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        hidden = addGroup(&model, 7, QStringLiteral("Hidden"), false);
        video->setNativeDescription(QStringLiteral("Video profiles"));
        phone = addProfile(&model, 12, QStringLiteral("Phone"), video, 0);
        tablet = addProfile(&model, 13, QStringLiteral("Tablet"), video, 2);
        watch = addProfile(&model, 14, QStringLiteral("Watch"), hidden, 0);
        video->appendGroup(hidden, 1);
        mine = addProfile(&model, 10000, QStringLiteral("Mine"), user, 0);
        // Moves the counter past the id already taken by "Mine", so the next new user profile gets
        // 10001 and not 10000 again.
        user->updateNextProfileID(10000);
        phone->setNativeDescription(QStringLiteral("Small screens"));
        flattenTopLevel(&model);
    }

    QModelIndex groupIndex(const TzProfileGroup *group) const { return model.groupModelIndex(group); }

    // Builds a profile with the next free user id but puts it in no group, which leaves the filing
    // and its notifications to addUserProfile(). With the counter at 10000 the result has id
    // 10001.
    TzProfileItem *newUserProfile(const QString &name)
    {
        auto *profile = new TzProfileItem(&model);
        profile->setProfileID(user->nextProfileID());
        profile->setNativeName(name);
        profile->setModel(&model);
        return profile;
    }

    TzProfileModel model;
    TzProfileAllGroup *all = nullptr;
    TzProfileRecentGroup *recent = nullptr;
    TzProfileGroup *video = nullptr;
    TzProfileUserGroup *user = nullptr;
    TzProfileGroup *hidden = nullptr;
    TzProfileItem *phone = nullptr;
    TzProfileItem *tablet = nullptr;
    TzProfileItem *watch = nullptr;
    TzProfileItem *mine = nullptr;
};

// The model's change notifications as short strings, parents by group name.
class NotificationLog : public QObject
{
public:
    // Each connection uses the log as its context object, so it ends when the log is destroyed.
    // Tests declare the log after the model and after their set-up calls, so it records just the
    // step being tested.
    explicit NotificationLog(TzProfileModel *model)
        : m_model(model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int last) { add("rowsInserted", parent, first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int last) { add("rowsRemoved", parent, first, last); });
        // The parent is taken from the first changed index, because dataChanged covers siblings
        // and carries no parent of its own. A change to the first recent row reads
        // "dataChanged(Recent Used,0,0)".
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    add("dataChanged", from.parent(), from.row(), to.row());
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { entries.append(QStringLiteral("reset")); });
        connect(model, &TzProfileModel::userprofileDelete, this, [this](const QModelIndex &index) {
            add("userprofileDelete", index.parent(), index.row(), index.row());
        });
    }

    QString joined() const { return entries.join(QLatin1Char(' ')); }

    QStringList entries;

private:
    // The group is looked up while the signal is being delivered, so the parent index must still
    // resolve at that moment. A parent that resolves to no group is written as "-". The
    // two-argument arg() fills %1 and %2 together, and the numbers then take %3 and %4.
    void add(const char *what, const QModelIndex &parent, int first, int last)
    {
        const TzProfileGroup *group = m_model->groupByModelIndex(parent);
        entries.append(QStringLiteral("%1(%2,%3,%4)")
                           .arg(QLatin1String(what), group ? group->nativeName() : QStringLiteral("-"))
                           .arg(first)
                           .arg(last));
    }

    TzProfileModel *m_model = nullptr; // not owned
};

} // namespace

class tst_ProfileModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshModelIsEmpty()
    {
        TzProfileModel model;
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 1);
        QCOMPARE(model.rootGroup()->nativeName(), QStringLiteral("Virtual Root"));
        QCOMPARE(model.rootGroup()->groupID(), 0);
        // The root node has id 0, yet a lookup by id does not find it, so 0 can serve as "no
        // group" for callers.
        QVERIFY(!model.groupByID(0));
        QVERIFY(!model.groupAll());
        // With no user group to hold the profile, the answer is an invalid index.
        QVERIFY(!model.addUserProfile(new TzProfileItem(&model)).isValid());
        QVERIFY(model.getProfileExtData());
        QCOMPARE(model.flagColor(), QColor(255, 0, 0, 255));
        QVERIFY(model.cudaShow());
        QVERIFY(model.atiShow());
    }

    // A row's internal id is groupID * 65536 + profileID, and 65535 in the low half marks the
    // group row itself. Group 5 gives 327680 + 65535 = 393215, and profile 12 inside it gives
    // 327692. The parent can be worked out from the number alone, since the high half names the
    // group.
    void indexScheme()
    {
        Catalogue c;
        QAbstractItemModelTester tester(&c.model);
        const QModelIndex video = c.model.index(2, 0);
        // internalId() is pointer-sized, so both sides are cut to 32 bits to compare the same type
        // on each platform.
        QCOMPARE(quint32(video.internalId()), quint32(5 * 65536 + 65535));
        QVERIFY(!c.model.parent(video).isValid());
        QCOMPARE(c.model.rowCount(video), 3);

        const QModelIndex phone = c.model.index(0, 0, video);
        QCOMPARE(quint32(phone.internalId()), quint32(5 * 65536 + 12));
        QCOMPARE(c.model.parent(phone), video);
        QCOMPARE(c.model.rowCount(phone), 0);
        QCOMPARE(c.model.columnCount(phone), 1);
        // Watch belongs to the hidden sub-group 7, yet it appears as a direct child of "Video",
        // between Phone and Tablet.
        QCOMPARE(c.model.index(1, 0, video).data().toString(), QStringLiteral("Watch"));
        QVERIFY(!c.model.index(0, 0, phone).isValid());
        QVERIFY(!c.model.index(3, 0, video).isValid());
        QVERIFY(!c.model.index(-1, 0).isValid());
        QVERIFY(!c.model.index(4, 0).isValid());

        // One profile has an index per group that shows it.
        const QModelIndex inAll = c.model.index(0, 0, c.model.index(0, 0));
        QCOMPARE(quint32(inAll.internalId()), quint32(1 * 65536 + 12));
        QCOMPARE(c.model.profileByModelIndex(inAll), c.phone);
        // The all-profiles group shows 12, 13, 14 and 10000, so a profile reached through a hidden
        // sub-group counts here once as well.
        QCOMPARE(c.model.rowCount(c.model.index(0, 0)), 4);
        QCOMPARE(c.model.rowCount(c.groupIndex(c.user)), 1);
    }

    void dataRoles()
    {
        Catalogue c;
        const QModelIndex video = c.groupIndex(c.video);
        const QModelIndex phone = c.model.indexByGroupIDAndProfileID(5, 12);
        QCOMPARE(phone.data(Qt::DisplayRole).toString(), QStringLiteral("Phone"));
        QCOMPARE(phone.data(Qt::ToolTipRole).toString(), QStringLiteral("Small screens"));
        QCOMPARE(video.data(Qt::DisplayRole).toString(), QStringLiteral("Video"));
        QVERIFY(!video.data(Qt::EditRole).isValid());
        QVERIFY(!c.model.data(QModelIndex()).isValid());
        QCOMPARE(video.data(Qt::DecorationRole).userType(), int(QMetaType::QPixmap));

        // The description is stored untranslated and goes through the translator when data() is
        // asked for it, so a translator installed later still takes effect. The text is fetched
        // first and compared after the removal, because a failing QCOMPARE returns at once and
        // would skip any clean-up behind it.
        TableTranslator translator;
        translator.table.insert("Video profiles", QStringLiteral("Videoprofile"));
        QCoreApplication::installTranslator(&translator);
        const QString tooltip = video.data(Qt::ToolTipRole).toString();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(tooltip, QStringLiteral("Videoprofile"));
    }

    void headerData_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("expected");

        // The plain literal fits the QString column because QtTest stores a char literal as a
        // QString. The other rows differ from this one in a single argument each, so a failure
        // names the condition that is not respected.
        QTest::newRow("first column title") << 0 << Qt::Horizontal << int(Qt::DisplayRole) << "Profile";
        QTest::newRow("second section") << 1 << Qt::Horizontal << int(Qt::DisplayRole) << QString();
        QTest::newRow("vertical") << 0 << Qt::Vertical << int(Qt::DisplayRole) << QString();
        QTest::newRow("tool tip role") << 0 << Qt::Horizontal << int(Qt::ToolTipRole) << QString();
    }

    void headerData()
    {
        QFETCH(int, section);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, role);
        TzProfileModel model;
        QTEST(model.headerData(section, orientation, role).toString(), "expected");
    }

    void lookups()
    {
        Catalogue c;
        QCOMPARE(c.model.groupByNativeName(QStringLiteral("Video")), c.video);
        // Names are matched with their case, so "video" does not find "Video".
        QVERIFY(!c.model.groupByNativeName(QStringLiteral("video")));
        QCOMPARE(c.model.groupByModelIndex(c.groupIndex(c.video)), c.video);
        // The two lookups by index do not overlap: a profile index gives no group and a group
        // index gives no profile. A caller can therefore use the null answer to tell the kinds of
        // row apart.
        QVERIFY(!c.model.groupByModelIndex(c.model.indexByGroupIDAndProfileID(5, 12)));
        QVERIFY(!c.model.profileByModelIndex(c.groupIndex(c.video)));
        QCOMPARE(c.model.modelItemByModelIndexID(5 * 65536 + 65535), c.video);
        QCOMPARE(c.model.modelItemByModelIndexID(5 * 65536 + 13), c.tablet);
        QVERIFY(!c.model.modelItemByModelIndexID(-1));

        // The hidden group is cached but no row.
        QCOMPARE(c.model.groupByID(7), c.hidden);
        QVERIFY(!c.model.groupModelIndex(c.hidden).isValid());
        QVERIFY(!c.model.indexByGroupIDAndProfileID(7, 14).isValid());
        // A profile that the group does not show has no index in it.
        QVERIFY(!c.model.indexByGroupIDAndProfileID(5, 10000).isValid());
        QCOMPARE(c.model.indexByGroupIDAndProfileID(5, 13).row(), 2);

        QCOMPARE(c.model.groupAll(), c.all);
        QCOMPARE(c.model.groupRecentUsed(), c.recent);
        QCOMPARE(c.model.groupUserDefined(), c.user);
        QVERIFY(c.model.isUserProfile(c.mine));
        QVERIFY(!c.model.isUserProfile(c.phone));
    }

    // A matching id is not enough to be a special group. The first "Recent Used" group has id 2
    // but the plain class, and the later one of the right class does not stand in for it. The user
    // group has the right class and id 3, but its name is not "User Defined", so it is not found
    // either.
    void specialGroupsNeedTheirClass()
    {
        TzProfileModel model;
        addGroup(&model, 2, QStringLiteral("Recent Used"));
        addGroup<TzProfileRecentGroup>(&model, 9, QStringLiteral("Recent Used"));
        addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User"));
        QVERIFY(!model.groupRecentUsed());
        QVERIFY(!model.groupUserDefined());
    }

    // Ids and names may occur twice in the cache, and the earliest entry wins. The second half
    // checks that the lookups follow later changes to a key, so whatever speeds them up must not
    // go on answering with the old one.
    void lookupsAnswerTheFirstMatch()
    {
        Catalogue c;
        TzProfileItem *second = addProfile(&c.model, 12, QStringLiteral("Phone 2"));
        TzProfileGroup *secondVideo = addGroup(&c.model, 5, QStringLiteral("Video"), false);
        QCOMPARE(c.model.profileByID(12), c.phone);
        QCOMPARE(c.model.groupByID(5), c.video);
        QCOMPARE(c.model.groupByNativeName(QStringLiteral("Video")), c.video);

        // Changing a key of a cached node moves the answer on.
        c.phone->setProfileID(99);
        QCOMPARE(c.model.profileByID(12), second);
        QCOMPARE(c.model.profileByID(99), c.phone);
        c.video->setGroupID(50);
        QCOMPARE(c.model.groupByID(5), secondVideo);
        c.video->setNativeName(QStringLiteral("Films"));
        QCOMPARE(c.model.groupByNativeName(QStringLiteral("Video")), secondVideo);
        QCOMPARE(c.model.groupByNativeName(QStringLiteral("Films")), c.video);

        QVERIFY(c.model.removeCachedItem(c.phone));
        QVERIFY(!c.model.profileByID(99));
        QCOMPARE(c.model.cachedItemIndex(second), c.model.cachedItemCount() - 1);
    }

    // Profile ids share a 32-bit number with the group id, so they have just 16 bits. Cut to those
    // bits, 65548 becomes 12, while 65535 and -1 both become 65535, which is the mark of a group
    // row.
    void unaddressableIdsDoNotAlias_data()
    {
        QTest::addColumn<int>("profileID");
        QTest::newRow("group mark") << 65535;
        QTest::newRow("wraps to 12") << 65536 + 12;
        QTest::newRow("negative") << -1;
    }

    void unaddressableIdsDoNotAlias()
    {
        QFETCH(int, profileID);
        Catalogue c;
        TzProfileItem *odd = addProfile(&c.model, profileID, QStringLiteral("Odd"), c.user);
        const QModelIndex user = c.groupIndex(c.user);
        // Such a profile still counts as a row of its group, but index() refuses to address it. A
        // caller that loops over rowCount() must therefore be ready for an invalid index.
        QCOMPARE(c.model.rowCount(user), 2);
        QVERIFY(!c.model.index(1, 0, user).isValid());
        QCOMPARE(c.model.profileByID(12), c.phone);
        QVERIFY(c.model.modelItemByModelIndexID(3 * 65536 + (profileID & 0xFFFF)) != odd);
    }

    // The same limit applies to group ids: 65541 cut to 16 bits is 5, which would collide with the
    // real group 5. That group is cached but is no top-level row, so a valid index at row 0 or 1
    // could come just from one of the two odd groups.
    void unaddressableGroupIsNoRow()
    {
        TzProfileModel model;
        TzProfileGroup *real = addGroup(&model, 5, QStringLiteral("Real"), false);
        addGroup(&model, 65536 + 5, QStringLiteral("Wrapped"));
        addGroup(&model, -1, QStringLiteral("Negative"));
        QVERIFY(!model.index(0, 0).isValid());
        QVERIFY(!model.index(1, 0).isValid());
        QCOMPARE(model.modelItemByModelIndexID(5 * 65536 + 65535), real);
        QVERIFY(!model.groupByModelIndex(model.index(0, 0)));
    }

    void cacheOperations()
    {
        TzProfileModel model;
        QVERIFY(!model.appendCachedItem(nullptr));
        QVERIFY(!model.appendCachedGroup(nullptr));
        TzProfileItem *a = addProfile(&model, 1, QStringLiteral("a"));
        TzProfileItem *b = addProfile(&model, 2, QStringLiteral("b"));
        // Appending the same profile again is accepted and makes a second entry, so the cache now
        // holds a, b, a. The index lookup reports the first of them, 0.
        QVERIFY(model.appendCachedItem(a));
        QCOMPARE(model.cachedItemCount(), 3);
        QCOMPARE(model.cachedItemIndex(a), 0);
        QVERIFY(!model.cachedItemByIndex(-1));
        QVERIFY(!model.cachedItemByIndex(3));

        // Lives on the stack and was never cached, so removal has to refuse it and leave it alone.
        // Removing a cached profile deletes the object, as the QPointer below shows.
        TzProfileItem stranger;
        QVERIFY(!model.removeCachedItem(&stranger));
        QCOMPARE(model.cachedItemIndex(&stranger), -1);

        const QPointer<TzProfileItem> watched(b);
        QVERIFY(model.removeCachedItem(b));
        QVERIFY(watched.isNull());
        QCOMPARE(model.cachedItemCount(), 2);
        QCOMPARE(model.cachedItemByIndex(1), a);
    }

    // Adding one user profile inserts two rows, in the all-profiles group first and then in the
    // user group. The new row comes last in both: after four rows it is row 4, after one row it is
    // row 1. The returned index is the one under the user group.
    void addUserProfileAnnouncesBothRows()
    {
        Catalogue c;
        QAbstractItemModelTester tester(&c.model);
        NotificationLog log(&c.model);
        TzProfileItem *added = c.newUserProfile(QStringLiteral("Second"));
        QCOMPARE(added->profileID(), 10001);

        const QModelIndex index = c.model.addUserProfile(added);
        QCOMPARE(log.joined(),
                 QStringLiteral("rowsInserted(All Profiles,4,4) rowsInserted(User Defined,1,1)"));
        QCOMPARE(index.row(), 1);
        QCOMPARE(index.parent(), c.groupIndex(c.user));
        QCOMPARE(c.model.profileByModelIndex(index), added);
        QCOMPARE(c.model.index(4, 0, c.groupIndex(c.all)).data().toString(), QStringLiteral("Second"));
        QVERIFY(c.model.isUserProfile(added));
    }

    void addUserProfileWithoutTopLevelUserGroup()
    {
        TzProfileModel model;
        auto *user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"), false);
        auto *profile = new TzProfileItem(&model);
        profile->setProfileID(user->nextProfileID());
        profile->setModel(&model);
        QVERIFY(!model.addUserProfile(profile).isValid());
        // The profile is still taken into the cache although no index comes back, so an invalid
        // result does not mean that the model has ignored it. The user group stays empty.
        QCOMPARE(model.cachedItemIndex(profile), 0);
        QCOMPARE(user->itemCount(), 0);
    }

    // Follows the order of signals when a user profile goes away. The most recent pick stands
    // first, so the recent group starts as 10000, recorded under group 1, followed by 10001,
    // recorded under group 3.
    void removeUserProfileSequence()
    {
        Catalogue c;
        TzProfileItem *added = c.newUserProfile(QStringLiteral("Second"));
        c.model.addUserProfile(added);
        c.model.addRecentUsedProfile(c.model.indexByGroupIDAndProfileID(3, 10001));
        // The same profile picked from the all-profiles group, recorded there.
        c.model.addRecentUsedProfile(c.model.indexByGroupIDAndProfileID(1, 10000));

        QAbstractItemModelTester tester(&c.model);
        NotificationLog log(&c.model);
        // Built-in profiles are refused, and the refusal sends no signal at all.
        QVERIFY(!c.model.removeUserProfile(c.phone));
        QVERIFY(log.entries.isEmpty());

        const QPointer<TzProfileItem> watched(c.mine);
        QVERIFY(c.model.removeUserProfile(c.mine));
        // The delete signal comes first, while the index still leads to its row in the user group.
        // Row 3 in the all-profiles group is the place of 10000, after 12, 13 and 14. The closing
        // dataChanged covers the recent row that has lost its profile.
        QCOMPARE(log.joined(), QStringLiteral("userprofileDelete(User Defined,0,0) reset "
                                              "rowsRemoved(User Defined,0,0) rowsRemoved(All Profiles,3,3) "
                                              "dataChanged(Recent Used,0,0)"));
        QVERIFY(watched.isNull());
        QVERIFY(!c.model.profileByID(10000));
        QCOMPARE(c.user->itemCount(), 1);
        QCOMPARE(c.model.rowCount(c.groupIndex(c.all)), 4);
        // The entry recorded under another group stays, showing nothing.
        QCOMPARE(c.recent->itemCount(), 2);
        QVERIFY(!c.recent->item(0));
        QVERIFY(!c.model.index(0, 0, c.groupIndex(c.recent)).data().isValid());
        QCOMPARE(c.recent->item(1), added);
    }

    void recentPicksResetTheModel()
    {
        Catalogue c;
        QAbstractItemModelTester tester(&c.model);
        QSignalSpy resets(&c.model, &QAbstractItemModel::modelReset);
        const QModelIndex recent = c.groupIndex(c.recent);

        c.model.addRecentUsedProfile(c.model.indexByGroupIDAndProfileID(5, 12));
        c.model.addRecentUsedProfile(c.model.indexByGroupIDAndProfileID(5, 13));
        // Picking profile 12 again through another group moves its entry to the front and records
        // group 1 in place of 5, so the count stays at two. The row index fetched before the first
        // reset still works, because it carries just a row and an id.
        c.model.addRecentUsedProfile(c.model.indexByGroupIDAndProfileID(1, 12));
        QCOMPARE(resets.count(), 3);
        QCOMPARE(c.model.rowCount(recent), 2);
        QCOMPARE(c.model.index(0, 0, recent).data().toString(), QStringLiteral("Phone"));
        QCOMPARE(c.recent->groupIDOfProfile(12), 1);

        // Group rows and invalid indexes are no picks.
        c.model.addRecentUsedProfile(c.groupIndex(c.video));
        c.model.addRecentUsedProfile(QModelIndex());
        QCOMPARE(c.recent->itemCount(), 2);

        QVERIFY(c.model.removeRecentUsedProfile(c.model.indexByGroupIDAndProfileID(5, 13)));
        QCOMPARE(c.recent->itemCount(), 1);
        // Three picks, the two calls that recorded nothing and the removal each reset the model,
        // which makes six. A reset is therefore no proof that the recent list has changed.
        QCOMPARE(resets.count(), 6);
    }

    void notificationOnlyRowOperations_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");

        // The catalogue has four top-level rows. Inserting may start at 4, just behind the last
        // row, while removing needs position + count to stay within 4: 3 + 1 fits and 3 + 2 does
        // not.
        QTest::newRow("insert at end") << true << 4 << 2 << true;
        QTest::newRow("insert nothing") << true << 0 << 0 << false;
        QTest::newRow("insert past end") << true << 5 << 1 << false;
        QTest::newRow("remove last") << false << 3 << 1 << true;
        QTest::newRow("remove past end") << false << 3 << 2 << false;
        QTest::newRow("remove before start") << false << -1 << 1 << false;
    }

    // These calls send the row signals without touching the tree, so the row count is 4 before and
    // after. No QAbstractItemModelTester is attached here, since it compares the count with the
    // announced rows and would fail.
    void notificationOnlyRowOperations()
    {
        QFETCH(bool, insert);
        QFETCH(int, position);
        QFETCH(int, count);
        Catalogue c;
        QSignalSpy inserted(&c.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&c.model, &QAbstractItemModel::rowsRemoved);
        const bool accepted = insert ? c.model.insertRows(position, count) : c.model.removeRows(position, count);
        QTEST(accepted, "accepted");
        QCOMPARE(int(inserted.count() + removed.count()), accepted ? 1 : 0);
        QCOMPARE(c.model.rowCount(), 4);
    }

    void decorations()
    {
        TzProfileModel model;
        QTemporaryDir dir;
        model.setMoreIcon(writeImage(dir.filePath(QStringLiteral("more.png")), 9, 14));
        // A path that cannot be loaded gives a null pixmap rather than an error, so code that
        // draws the badge has to cope with an empty icon.
        model.setCUDAIcon(dir.filePath(QStringLiteral("missing.png")));
        model.setCUDAShow(false);
        QCOMPARE(model.moreIcon().size(), QSize(9, 14));
        QVERIFY(model.cudaIcon().isNull());
        QVERIFY(!model.cudaShow());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included here
// at the end, after the class is known.
QTEST_MAIN(tst_ProfileModel)
#include "tst_profilemodel.moc"
