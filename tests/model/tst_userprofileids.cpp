/*
 * Checks how ids for new user profiles are chosen and what happens when none is left.
 * nextProfileID() searches upwards from a counter, skips ids that are taken or reserved, and
 * starts again at 10000 after the top; addUserProfile() relies on a free id to replace an unusable
 * one. The tests arrange the taken ids in a Catalogue, most of them outside the user group, since
 * an id must be unique in the whole model.
 */
#include "profilefixture.h"
#include "tzprofileindexid_p.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace ProfileFixture;

namespace {

// "All Profiles" (1) and "User Defined" (3) as top-level rows, and a plain
// group (5) holding the catalogue's profiles.
struct Catalogue
{
    // The given ids go to "Video", not to the user group, so a search limited to the user group's
    // own profiles would hand out duplicates.
    explicit Catalogue(const QList<int> &catalogueIDs)
    {
        all = addGroup<TzProfileAllGroup>(&model, 1, QStringLiteral("All Profiles"));
        user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        video = addGroup(&model, 5, QStringLiteral("Video"));
        for (int id : catalogueIDs)
            addProfile(&model, id, QStringLiteral("Profile %1").arg(id), video);
        flattenTopLevel(&model);
    }

    // Every id an index can carry taken, except those in free.
    void fillIDSpace(const QList<int> &free)
    {
        // Runs from 0 up to and including MaxProfileID, and skips ids already present so that it
        // can follow a constructor that added some.
        for (int id = 0; id <= TzProfileIDs::MaxProfileID; ++id) {
            if (!free.contains(id) && !model.profileByID(id))
                addProfile(&model, id, QString(), video);
        }
    }

    // The profile knows its model but is in no group and not registered yet. The id is stored as
    // given, so tests can pass ones that are not usable.
    TzProfileItem *newProfile(int id)
    {
        auto *profile = new TzProfileItem(&model);
        profile->setProfileID(id);
        profile->setNativeName(QStringLiteral("New"));
        profile->setModel(&model);
        return profile;
    }

    TzProfileModel model;
    TzProfileAllGroup *all = nullptr;
    TzProfileUserGroup *user = nullptr;
    TzProfileGroup *video = nullptr;
};

} // namespace

class tst_UserProfileIDs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row lists the ids that successive calls should return. The second one shows that the
    // search goes on correctly after the first.
    void nextProfileIDIsFree_data()
    {
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QList<int>>("reserved");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("counter free") << QList<int>{30} << 10000 << QList<int>{} << QList<int>{10000, 10001};
        // From 10000 the search passes 10000 and 10001 and returns 10002; the next call passes
        // 10003 and returns 10004.
        QTest::newRow("passes over taken ids") << QList<int>{10000, 10001, 10003} << 10000 << QList<int>{}
                                               << QList<int>{10002, 10004};
        QTest::newRow("passes over reserved ids") << QList<int>{10000} << 10000 << QList<int>{10001, 10002}
                                                  << QList<int>{10003, 10004};
        QTest::newRow("at the top, goes round to the gaps") << QList<int>{10000, 10002, TzProfileIDs::MaxProfileID}
                                                            << TzProfileIDs::MaxProfileID + 1 << QList<int>{}
                                                            << QList<int>{10001, 10003};
        // A counter this large cannot be raised further without overflowing, so the search has to
        // go back to 10000.
        QTest::newRow("past every int") << QList<int>{} << std::numeric_limits<int>::max() << QList<int>{}
                                        << QList<int>{10000, 10001};
    }

    void nextProfileIDIsFree()
    {
        QFETCH(QList<int>, taken);
        QFETCH(int, counter);
        QFETCH(QList<int>, reserved);
        QFETCH(QList<int>, expected);
        Catalogue c(taken);
        // The call takes an id that is in use and moves the counter past it, hence one less than
        // the wanted start.
        c.user->updateNextProfileID(counter - 1);
        const QSet<int> reservedIDs(reserved.cbegin(), reserved.cend());
        QList<int> ids;
        for (int i = 0; i < expected.size(); ++i) {
            const int id = c.user->nextProfileID(reservedIDs);
            ids.append(id);
            // Adding a profile under the id makes it taken for the next round.
            addProfile(&c.model, id, QString(), c.video);
        }
        QCOMPARE(ids, expected);
    }

    // With the user's range used up, what is left anywhere else is handed
    // out; 0 never, being what an invalid index decodes to.
    void fullIDSpace_data()
    {
        QTest::addColumn<QList<int>>("free");
        QTest::addColumn<int>("expected");

        QTest::newRow("one id left in the user's range") << QList<int>{40000} << 40000;
        // The user's range starts at 10000, so 5 is found only by a further search below it, once
        // everything above is taken.
        QTest::newRow("one id left below it") << QList<int>{5} << 5;
        // Gives the same result as having nothing left: -1, meaning no id.
        QTest::newRow("only 0 left") << QList<int>{0} << -1;
        QTest::newRow("nothing left") << QList<int>{} << -1;
    }

    void fullIDSpace()
    {
        QFETCH(QList<int>, free);
        QFETCH(int, expected);
        Catalogue c({});
        c.fillIDSpace(free);
        QCOMPARE(c.user->nextProfileID(), expected);
    }

    // An id is kept if an index can carry it and no profile has it; otherwise the profile gets the
    // next free one, here 10000.
    void addUserProfileGivesAFreeID_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");

        QTest::newRow("free id kept") << 12345 << 12345;
        // Accepted when the caller brings it, although nextProfileID() does not give it out.
        QTest::newRow("0 kept when free") << 0 << 0;
        QTest::newRow("catalogue's id") << 30 << 10000;
        QTest::newRow("group mark") << 0xFFFF << 10000;
        // Cut to 16 bits, 70000 would turn into 4464, and an index would then lead to a different
        // id than the profile holds.
        QTest::newRow("beyond 16 bits") << 70000 << 10000;
        QTest::newRow("negative") << -5 << 10000;
    }

    void addUserProfileGivesAFreeID()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        Catalogue c({30});
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TzProfileItem *profile = c.newProfile(given);
        const QModelIndex index = c.model.addUserProfile(profile);
        QVERIFY(index.isValid());
        QCOMPARE(profile->profileID(), expected);
        QCOMPARE(c.model.profileByModelIndex(index), profile);
        // The catalogue profile must still be found under 30 and not be displaced by the newcomer
        // that asked for the same id.
        QCOMPARE(c.model.profileByID(30)->nativeName(), QStringLiteral("Profile 30"));
    }

    // With every id taken, nextProfileID() gives -1 and addUserProfile() has nothing to replace it
    // with. The refusal must come before anything is registered or any row insertion is signalled.
    void addUserProfileFailsCleanlyWhenFull()
    {
        Catalogue c({});
        c.fillIDSpace({});
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&c.model, &QAbstractItemModel::rowsInserted);
        const int profiles = c.model.cachedItemCount();
        TzProfileItem *profile = c.newProfile(c.user->nextProfileID());
        QVERIFY(!c.model.addUserProfile(profile).isValid());
        QCOMPARE(c.model.cachedItemCount(), profiles);
        QCOMPARE(c.model.cachedItemIndex(profile), -1);
        QCOMPARE(c.user->itemCount(), 0);
        QCOMPARE(inserted.count(), 0);
        // A refused profile stays with the caller, which deletes it here while the model still
        // exists.
        delete profile;
    }
};

QTEST_MAIN(tst_UserProfileIDs)
#include "tst_userprofileids.moc"
