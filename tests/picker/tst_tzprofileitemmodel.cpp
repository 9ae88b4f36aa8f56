/*
 * Checks the flat list model that stands between the tree of profile groups and the picker's
 * right-hand list. The model shows the children of one root index as plain rows, and the tests
 * compare those rows with the source or read them through a sort/filter proxy, as the view does.
 * Changes of the root, of the source model and inside the source must arrive as resets, or the
 * proxy keeps a stale mapping. Model testers are attached in several tests and fail them on a
 * broken model contract.
 */
#include "pickerfixture.h"
#include "tzprofileitemmodel_p.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

class tst_TzProfileItemModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A group row of -1 stands for no root at all. The list then shows the top-level groups
    // themselves.
    void listsTheRowsUnderTheRoot_data()
    {
        QTest::addColumn<int>("groupRow");
        QTest::newRow("plain group") << int(PickerFixture::VideoRow);
        QTest::newRow("all-profiles group") << int(PickerFixture::AllRow);
        QTest::newRow("empty user group") << int(PickerFixture::UserRow);
        QTest::newRow("no root: the top-level groups") << -1;
    }

    void listsTheRowsUnderTheRoot()
    {
        QFETCH(int, groupRow);
        PickerFixture fixture;
        TzProfileItemModel items;
        // Attached while the list is still empty, so it also watches the changes made by
        // setModel() and setRootIndex() and not just the final state.
        QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        items.setModel(fixture.model.get());
        const QModelIndex root = groupRow < 0 ? QModelIndex() : fixture.groupIndex(groupRow);
        items.setRootIndex(root);

        QCOMPARE(items.rowCount(), fixture.model->rowCount(root));
        QCOMPARE(items.columnCount(), 1);
        for (int row = 0; row < items.rowCount(); ++row) {
            const QModelIndex source = fixture.model->index(row, 0, root);
            const QModelIndex index = items.index(row, 0);
            // The flat index carries the same internal ID as the source index, which ties a row to
            // its node in the profile tree. Data for display and tool tip must come through
            // unchanged.
            QCOMPARE(index.internalId(), source.internalId());
            QCOMPARE(index.data(), source.data());
            QCOMPARE(index.data(Qt::ToolTipRole), source.data(Qt::ToolTipRole));
            QCOMPARE(items.rowCount(index), 0);
        }
        // One row past the end and a child of an existing row are both refused. In the empty user
        // group row 0 is already past the end.
        QVERIFY(!items.index(items.rowCount(), 0).isValid());
        QVERIFY(!items.index(0, 0, items.index(0, 0)).isValid());
    }

    // The list has to answer before a model is set. Without one it reports no columns either,
    // whereas with a model it reports one column even when the group is empty.
    void withoutModelIsEmpty()
    {
        TzProfileItemModel items;
        QCOMPARE(items.rowCount(), 0);
        QCOMPARE(items.columnCount(), 0);
        QVERIFY(!items.index(0, 0).isValid());
        QVERIFY(!items.data(items.index(0, 0)).isValid());
    }

    // Clips hold three profiles and the 3D group holds one. A proxy that missed the second reset
    // would still serve three rows. One reset for each change of root is expected.
    void rootChangeResetsAttachedViews()
    {
        PickerFixture fixture;
        TzProfileItemModel items;
        items.setModel(fixture.model.get());
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&items);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&items, &QAbstractItemModel::modelReset);

        items.setRootIndex(fixture.groupIndex(PickerFixture::ClipsRow));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(proxy.rowCount(), 3);
        items.setRootIndex(fixture.groupIndex(PickerFixture::ThreeDRow));
        QCOMPARE(resets.count(), 2);
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("3D Side by Side"));
    }

    // The all-profiles group grows with every user profile and the recent
    // group reorders with every pick; a proxy over the flat list must be
    // told, or it serves rows that are no longer there.
    void followsChangesOfTheProfileModel()
    {
        PickerFixture fixture;
        TzProfileItemModel items;
        items.setModel(fixture.model.get());
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&items);
        QAbstractItemModelTester itemsTester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

        items.setRootIndex(fixture.groupIndex(PickerFixture::AllRow));
        // The count is taken before the profile is added. The new one is appended, so its row
        // equals the old count: with 10 rows before, it is found at row 10.
        const int before = proxy.rowCount();
        auto *added = new TzProfileItem(fixture.model.get());
        added->setProfileID(fixture.user->nextProfileID());
        added->setNativeName(QStringLiteral("Mine"));
        added->setModel(fixture.model.get());
        QVERIFY(fixture.model->addUserProfile(added).isValid());
        QCOMPARE(proxy.rowCount(), before + 1);
        QCOMPARE(proxy.index(before, 0).data().toString(), QStringLiteral("Mine"));

        items.setRootIndex(fixture.groupIndex(PickerFixture::RecentRow));
        fixture.model->addRecentUsedProfile(fixture.indexOf(PickerFixture::VideoRow, 100));
        // The second pick goes on top of the first, so row 0 is profile 111, "axb Clip", and
        // profile 100 moves to row 1.
        fixture.model->addRecentUsedProfile(fixture.indexOf(PickerFixture::ClipsRow, 111));
        QCOMPARE(proxy.rowCount(), 2);
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("axb Clip"));
        // Recording a recent profile resets the source model, which would normally cost a held
        // index. The list must come out of it still rooted at the recent group.
        QCOMPARE(items.rootIndex(), fixture.groupIndex(PickerFixture::RecentRow));

        QVERIFY(fixture.model->removeUserProfile(added));
        items.setRootIndex(fixture.groupIndex(PickerFixture::AllRow));
        QCOMPARE(proxy.rowCount(), before);
    }

    // An index of the old model means nothing in the new one, so the swap has to drop the root and
    // show the new model's top-level groups, all within a single reset.
    void swappingTheModelDropsTheOldRoot()
    {
        PickerFixture first;
        PickerFixture second;
        TzProfileItemModel items;
        QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        items.setModel(first.model.get());
        items.setRootIndex(first.groupIndex(PickerFixture::VideoRow));
        QSignalSpy resets(&items, &QAbstractItemModel::modelReset);

        items.setModel(second.model.get());
        QCOMPARE(resets.count(), 1);
        QVERIFY(!items.rootIndex().isValid());
        QCOMPARE(items.rowCount(), second.model->rowCount());

        // The old model no longer reaches the list.
        first.model->addRecentUsedProfile(first.indexOf(PickerFixture::VideoRow, 100));
        // The change was made in the first model after the swap. A connection left over from
        // before would raise the count to 2.
        QCOMPARE(resets.count(), 1);
    }

    void refreshedIndexFollowsTheNode_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("recent entry moves down after a newer pick") << QStringLiteral("pick") << 1;
        QTest::newRow("recent entry gone after its removal") << QStringLiteral("forget") << -1;
    }

    // Profile 100 is the sole recent entry at first, at row 0. A pick of 110 pushes it to row 1,
    // and forgetting it leaves an invalid index, whose row() is -1.
    void refreshedIndexFollowsTheNode()
    {
        QFETCH(QString, change);
        QFETCH(int, expectedRow);
        PickerFixture fixture;
        fixture.model->addRecentUsedProfile(fixture.indexOf(PickerFixture::VideoRow, 100));
        // Deliberately a plain index held across the change. Its row is out of date afterwards,
        // and refreshedIndex() has to find where the node is now.
        const QModelIndex held = fixture.profileIndex(PickerFixture::RecentRow, 0);
        QCOMPARE(fixture.model->profileByModelIndex(held)->profileID(), 100);

        if (change == QLatin1String("pick"))
            fixture.model->addRecentUsedProfile(fixture.indexOf(PickerFixture::ClipsRow, 110));
        else
            fixture.model->removeRecentUsedProfile(fixture.indexOf(PickerFixture::VideoRow, 100));

        const QModelIndex refreshed = TzProfileItemModel::refreshedIndex(fixture.model.get(), held);
        QCOMPARE(refreshed.row(), expectedRow);
        if (expectedRow >= 0)
            QCOMPARE(fixture.model->profileByModelIndex(refreshed)->profileID(), 100);
        // A group that has not moved must come back as the same index, so callers can refresh an
        // index without first asking whether it is affected.
        const QModelIndex group = fixture.groupIndex(PickerFixture::VideoRow);
        QCOMPARE(TzProfileItemModel::refreshedIndex(fixture.model.get(), group), group);
    }
};

// The generated moc code included below has to follow the class definition, because it defines
// that class's meta-object.
QTEST_MAIN(tst_TzProfileItemModel)
#include "tst_tzprofileitemmodel.moc"
