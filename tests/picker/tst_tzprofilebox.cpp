/*
 * Drives the profile combo box and its popup picker with simulated key and mouse input over the
 * small fixture catalogue. The box keeps two positions: currentIndex() is its row among the
 * groups, currentItemIndex() the profile it shows, and the tests check where the two agree and
 * where they part. A pick in the popup closes it, moves the profile index, with
 * currentItemIndexChanged emitted once if that is a change, and is recorded in the recent group,
 * which resets the model. Tests that use the harness wait for its window to be active before
 * sending keys, and the child pointers are set after the popup has been opened.
 */
#include "pickerfixture.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"

#include <TzProfileBox>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStyleOptionComboBox>
#include <QFocusEvent>
#include <QTest>

namespace {
// Reaches the box's style option the way a style sees it.
class ProbedBox : public TzProfileBox
{
public:
    // initStyleOption() is protected in QComboBox, so a subclass has to hand its result out. The
    // option is filled afresh on each call and shows the box as it is at that moment; take a new
    // one after changing the index or the mode.
    QStyleOptionComboBox styleOption() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option;
    }
};

// A shown box over its own catalogue, with shortcuts to the widgets inside the popup. The list and
// search pointers stay null until openPopup() or fetchChildren() has run.
struct BoxHarness
{
    BoxHarness()
    {
        // Starts on Video's first profile, 100 "MP4 (HD) Video". The tests count their key steps
        // and clicked rows from there.
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::VideoRow, 0));
        box.resize(240, box.sizeHint().height());
        box.show();
        // Asks for activation but does not wait for it. A test that relies on keyboard focus must
        // call qWaitForWindowActive() first.
        box.activateWindow();
    }

    // Opens the popup from code and looks up its children. It returns without waiting for the
    // window, so callers poll popupVisible() or the focus before they click or type.
    TzProfileView *openPopup()
    {
        box.showPopup();
        return fetchChildren();
    }

    // Used on its own when the popup was opened by a key instead of openPopup(). The children are
    // found by object name, so renaming them in the view leaves null pointers here. If the box's
    // view is of another type, null is returned and the pointers keep their old values.
    TzProfileView *fetchChildren()
    {
        auto *view = qobject_cast<TzProfileView *>(box.view());
        if (view) {
            groups = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstGroup"));
            items = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
            search = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
        }
        return view;
    }

    // The view sits in the popup's own top-level window, not in the box's, so the visibility of
    // that window tells whether the picker is open.
    bool popupVisible() const { return box.view() && box.view()->window()->isVisible(); }

    // The row counts in the list as it is filtered now, not in the catalogue: with the Video group
    // shown, row 2 is profile 102. The row must be scrolled into view, as the click goes to its
    // rectangle on the viewport.
    void clickProfileRow(int row)
    {
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(items->model());
        const QRect rect = items->visualRect(proxy->index(row, 0));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The index carried as first argument by the emission numbered at, counted from 0.
    QModelIndex signalled(const QSignalSpy &spy, int at = 0) const { return spy.at(at).at(0).value<QModelIndex>(); }

    // Must stay declared before the box: members are destroyed in reverse order, so the box goes
    // while the model it points to still exists.
    PickerFixture fixture;
    ProbedBox box;
    UxAutoScrollListView *groups = nullptr;
    UxAutoScrollListView *items = nullptr;
    QLineEdit *search = nullptr;
};
} // namespace

class tst_TzProfileBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pointer left over the popup's lists by an earlier test would hover
    // a group as the popup opens and show it in the middle of a test.
    void init() { QCursor::setPos(QPoint(-1000, -1000)); }

    // Runs after the test function has returned, when the widgets on its stack are gone already.
    // What is deleted here are top-level widgets left on the heap.
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // Setting the model together with an index reports one change; setting the same index again,
    // by either call, reports none.
    void currentIndexChangesEmitOnce()
    {
        PickerFixture fixture;
        TzProfileBox box;
        QSignalSpy changed(&box, &TzProfileBox::currentItemIndexChanged);
        const QModelIndex clip = fixture.profileIndex(PickerFixture::ClipsRow, 1);

        QVERIFY(box.setProfileModel(fixture.model.get(), clip));
        QCOMPARE(box.profileModel(), fixture.model.get());
        QCOMPARE(box.model(), fixture.model.get());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), clip);
        // The combo box's own row is the profile's group, 4 for Clips, not the profile's row 1
        // inside it.
        QCOMPARE(box.currentIndex(), int(PickerFixture::ClipsRow));

        box.setCurrentItemIndex(clip);
        QVERIFY(box.setProfileModel(fixture.model.get(), clip));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box.property("currentItemIndex").value<QModelIndex>(), clip);
    }

    // The view is built once and reused, so what one opening leaves behind must be cleared at the
    // next.
    void popupIsCreatedOnceAndResetEachTime()
    {
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        TzProfileView *view = h.openPopup();
        QVERIFY(view);
        QTRY_VERIFY(h.popupVisible());
        QCOMPARE(h.box.maxVisibleItems(), 13);
        QCOMPARE(view->model(), h.fixture.model.get());
        QCOMPARE(h.groups->currentIndex(), h.fixture.groupIndex(PickerFixture::VideoRow));
        QTRY_VERIFY(h.items->hasFocus());

        // Search, close without a pick, open again: the search is gone and
        // the current profile's group is back.
        h.search->setFocus();
        QTRY_VERIFY(h.search->hasFocus());
        QTest::keyClicks(h.search, QStringLiteral("clip"));
        h.box.hidePopup();
        QTRY_VERIFY(!h.popupVisible());
        // The same pointer shows the view was reused; the count below shows that no second one was
        // created beside it.
        QCOMPARE(h.openPopup(), view);
        QCOMPARE(h.box.findChildren<TzProfileView *>().size(), 1);
        QVERIFY(h.search->text().isEmpty());
        // Three names hold "clip" as well, so this count alone would not tell a left-over search
        // from the Video group. The name of the current row decides it.
        QCOMPARE(h.items->model()->rowCount(), 3);
        QCOMPARE(h.items->currentIndex().data().toString(), QStringLiteral("MP4 (HD) Video"));
    }

    void clickPicksAndRecordsTheProfile()
    {
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        QSignalSpy changed(&h.box, &TzProfileBox::currentItemIndexChanged);
        // Recording a pick changes the recent group, which the model announces with a full reset.
        // The box has to keep both of its positions across it.
        QSignalSpy resets(h.fixture.model.get(), &QAbstractItemModel::modelReset);
        h.openPopup();
        QTRY_VERIFY(h.popupVisible());
        h.clickProfileRow(2);

        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 1);
        // Looked up after the click, thus after the reset. Equality shows that the index sent with
        // the signal still names profile 102.
        const QModelIndex picked = h.fixture.indexOf(PickerFixture::VideoRow, 102);
        QCOMPARE(h.signalled(changed), picked);
        QCOMPARE(h.box.currentItemIndex(), picked);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(h.fixture.recent->itemCount(), 1);
        int group = 0;
        int profile = 0;
        h.fixture.recent->recentEntry(0, group, profile);
        // Recent entries hold IDs, not rows: 10 is the ID of Video, whose row is 3.
        QCOMPARE(group, 10);
        QCOMPARE(profile, 102);
        // The reset did not cost the box its row among the groups.
        QCOMPARE(h.box.currentIndex(), int(PickerFixture::VideoRow));
        QCOMPARE(h.box.styleOption().currentText, QStringLiteral("MP4 HD Plain"));
    }

    void pickingTheCurrentProfileEmitsNothing()
    {
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        // Recorded before the spies exist, so a reset it causes is not counted below. It gives the
        // later pick an older entry to move in front of.
        h.fixture.model->addRecentUsedProfile(h.fixture.indexOf(PickerFixture::ClipsRow, 110));
        QSignalSpy changed(&h.box, &TzProfileBox::currentItemIndexChanged);
        QSignalSpy resets(h.fixture.model.get(), &QAbstractItemModel::modelReset);
        h.openPopup();
        QTRY_VERIFY(h.popupVisible());
        h.clickProfileRow(0);

        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 0);
        // The index does not change, yet the pick still counts as a use: profile 100 becomes entry
        // 0 and 110 stays behind it, which makes two.
        QCOMPARE(resets.count(), 1);
        int group = 0;
        int profile = 0;
        h.fixture.recent->recentEntry(0, group, profile);
        QCOMPARE(profile, 100);
        QCOMPARE(h.fixture.recent->itemCount(), 2);
    }

    // The recorded ID is what the recent entry names as its group. 11 belongs to Clips, while 77
    // belongs to no group of the fixture.
    void recentPickMapsToItsRecordedGroup_data()
    {
        QTest::addColumn<int>("recordedGroupID");
        QTest::addColumn<int>("expectedGroupRow");
        QTest::newRow("recorded group") << 11 << int(PickerFixture::ClipsRow);
        QTest::newRow("unknown group falls back to all profiles") << 77 << int(PickerFixture::AllRow);
    }

    void recentPickMapsToItsRecordedGroup()
    {
        QFETCH(int, recordedGroupID);
        QFETCH(int, expectedGroupRow);
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        // The newest entry comes first, so after the second call 101 is at row 0 and 111, the one
        // under test, at row 1.
        h.fixture.recent->addRecentProfile(recordedGroupID, 111);
        h.fixture.recent->addRecentProfile(10, 101);
        QSignalSpy changed(&h.box, &TzProfileBox::currentItemIndexChanged);

        TzProfileView *view = h.openPopup();
        QTRY_VERIFY(h.popupVisible());
        // Calls the slot directly, which shows the recent group without depending on where its row
        // is drawn.
        view->on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::RecentRow));
        QCOMPARE(h.items->model()->index(1, 0).data().toString(), QStringLiteral("axb Clip"));
        h.clickProfileRow(1);

        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 1);
        // The box must end on the profile inside a real group, not on its row in the recent list,
        // which shifts with later picks.
        const QModelIndex expected = h.fixture.indexOf(expectedGroupRow, 111);
        QVERIFY(expected.isValid());
        QCOMPARE(h.signalled(changed), expected);
        QCOMPARE(h.box.currentItemIndex(), expected);
        int group = 0;
        int profile = 0;
        h.fixture.recent->recentEntry(0, group, profile);
        QCOMPARE(profile, 111);
        // The pick is recorded again under the group it was mapped to. An entry that came in as
        // group 77 is now stored with ID 1, the one of "All Profiles".
        QCOMPARE(group, h.fixture.model->groupByModelIndex(h.fixture.groupIndex(expectedGroupRow))->groupID());

        // The next popup opens on that group, not on the recent list.
        h.openPopup();
        QCOMPARE(h.groups->currentIndex(), h.fixture.groupIndex(expectedGroupRow));
        QCOMPARE(h.items->currentIndex().data().toString(), QStringLiteral("axb Clip"));
    }

    void keyboardAlonePicksSearchesAndCloses()
    {
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        h.box.setFocus();
        QSignalSpy changed(&h.box, &TzProfileBox::currentItemIndexChanged);

        // F4 goes through the box's own key handling, so the popup is not opened by openPopup()
        // and the children are fetched separately.
        QTest::keyClick(&h.box, Qt::Key_F4);
        QTRY_VERIFY(h.popupVisible());
        QVERIFY(h.fetchChildren());
        QTRY_VERIFY(h.items->hasFocus());
        // Keys go to whichever widget has the focus, because Left and Right move it between the
        // lists. From profile 100, Left enters the groups at Video, Down goes to Clips, Right
        // enters its profiles at 110, Down reaches 111 and Return picks it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.signalled(changed), h.fixture.indexOf(PickerFixture::ClipsRow, 111));

        // Search from the keyboard: Tab leads to the field, Down into the results.
        QTest::keyClick(&h.box, Qt::Key_Space);
        QTRY_VERIFY(h.popupVisible());
        QTRY_VERIFY(h.items->hasFocus());
        // The bound makes a broken tab order fail at the check below instead of looping forever.
        for (int step = 0; step < 8 && QApplication::focusWidget() != h.search; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(h.search->hasFocus());
        QTest::keyClicks(h.search, QStringLiteral("small"));
        QTest::keyClick(h.search, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 2);
        // A search result belongs to the "All Profiles" group, so the box ends on row 0 with
        // profile 101, although that profile was added to Video.
        QCOMPARE(h.signalled(changed, 1), h.fixture.indexOf(PickerFixture::AllRow, 101));

        // Escape closes without a pick.
        QTest::keyClick(&h.box, Qt::Key_F4);
        QTRY_VERIFY(h.popupVisible());
        QTRY_VERIFY(h.items->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 2);
    }

    // Enter of the keypad picks like Return and never reaches the combo box,
    // which would report its group row as activated.
    void pickKeysReachOnlyThePicker_data()
    {
        // Enum values travel as int, so the columns need no metatype of their own; the test casts
        // them back.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void pickKeysReachOnlyThePicker()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        // QOverload names the int form of the signal, which keeps the line valid where QComboBox
        // also has an overload taking a text.
        QSignalSpy activated(&h.box, QOverload<int>::of(&QComboBox::activated));
        QSignalSpy changed(&h.box, &TzProfileBox::currentItemIndexChanged);
        h.openPopup();
        QTRY_VERIFY(h.items->hasFocus());
        // Down moves from the current profile at row 0 to row 1. Without it the pick would be the
        // current profile and emit nothing.
        QTest::keyClick(h.items, Qt::Key_Down);
        QTest::keyClick(h.items, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!h.popupVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.signalled(changed), h.fixture.profileIndex(PickerFixture::VideoRow, 1));
        QCOMPARE(activated.count(), 0);
    }

    // A box narrower than the picker (as in the settings dialog) still opens
    // the picker wide enough for its names, and never past the screen.
    void popupOpensAtThePreferredWidth()
    {
        PickerFixture fixture;
        fixture.video->setNativeName(QStringLiteral("Apple iPhone & iPad Series"));
        const TzProfileItem *longName =
            fixture.addProfile(fixture.video, 103, QStringLiteral("A profile name beyond its pane"));
        // The fixture flattened its groups before this profile existed. Rebuilding Video's list
        // brings the long name into it before the popup is measured.
        fixture.video->buildDescendantItemList();
        // Declared after the fixture, so the window and the box it owns are destroyed while the
        // model still exists.
        QWidget window;
        auto *box = new TzProfileBox(&window);
        box->setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::VideoRow, 0));
        box->setGeometry(10, 10, 120, box->sizeHint().height());
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        auto *view = qobject_cast<TzProfileView *>(box->view());
        QTRY_VERIFY(view->window()->isVisible());

        const QRect screen = view->window()->screen()->availableGeometry();
        QVERIFY(screen.contains(view->window()->geometry()));
        QVERIFY(view->width() > view->minimumWidth());
        // The screen holds the preferred width, so no name needs cutting.
        QVERIFY(view->preferredWidth() < screen.width() - 20);
        QCOMPARE(view->width(), view->preferredWidth());

        auto *groups = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstGroup"));
        auto *items = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        QFont bold = groups->font();
        // Bold text usually runs wider than the regular weight, so a pane that holds the bold name
        // has room for the other too.
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(bold);
        // Name rectangles start after the icon and 10 pixels.
        QVERIFY(groups->viewport()->width() >= 32 + 10 + metrics.horizontalAdvance(fixture.video->name()));
        // 48 is the width of the fixture's profile icons, as 32 is that of its group icons in the
        // check above.
        QVERIFY(items->viewport()->width() >= 48 + 10 + metrics.horizontalAdvance(longName->name()));

        // A search shows the profiles of every group, a longer name among them.
        const TzProfileItem *longer = fixture.addProfile(
            fixture.clips, 113, QStringLiteral("A clip name beyond the video pane"));
        // The new clip has to enter both the list of Clips and that of "All Profiles", so the
        // whole top level is flattened again.
        ProfileFixture::flattenTopLevel(fixture.model.get());
        auto *search = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
        // The event is sent by hand because this test waits for the window to be exposed, not
        // active, and setFocus() need not deliver a focus event then.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(search, &focusIn);
        // Guards the test itself: were the clip's name not the longer one, the width already
        // reached for Video would satisfy the check below.
        QVERIFY(metrics.horizontalAdvance(longer->name()) > metrics.horizontalAdvance(longName->name()));
        QVERIFY(view->preferredWidth() < screen.width() - 20);
        // Polled, since the popup may take its new width after the event has been handled.
        QTRY_VERIFY(items->viewport()->width() >= 48 + 10 + metrics.horizontalAdvance(longer->name()));
        QVERIFY(screen.contains(view->window()->geometry()));
        box->hidePopup();
    }

    // Down on a closed box is QComboBox's own stepping through its rows. It moves from Video to
    // Clips without touching the profile, so here currentIndex() and currentItemIndex() disagree,
    // and the text drawn follows the latter.
    void closedBoxMovesOnlyItsOwnRow()
    {
        BoxHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        h.box.setFocus();
        const QModelIndex current = h.box.currentItemIndex();
        QTest::keyClick(&h.box, Qt::Key_Down);
        QCOMPARE(h.box.currentIndex(), int(PickerFixture::VideoRow) + 1);
        QCOMPARE(h.box.currentItemIndex(), current);
        QCOMPARE(h.box.styleOption().currentText, QStringLiteral("MP4 (HD) Video"));
    }

    // A screen reader hears the profile the box shows, not the group row
    // the combo box holds, and can open the picker.
    void screenReaderHearsTheCurrentProfile()
    {
        PickerFixture fixture;
        TzProfileBox box;
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::ClipsRow, 1));
        // The interface is fetched once and asked again after each change, so its value must be
        // read from the box at the time of the call.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("axb Clip"));

        box.setCurrentItemIndex(fixture.profileIndex(PickerFixture::VideoRow, 2));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("MP4 HD Plain"));
        // A group's index names no profile, so there is no value to read out.
        box.setCurrentItemIndex(fixture.groupIndex(PickerFixture::ClipsRow));
        QVERIFY(accessible->text(QAccessible::Value).isEmpty());

        QAccessibleActionInterface *actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    void styleOptionFollowsTheShowMode()
    {
        PickerFixture fixture;
        ProbedBox box;
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::ClipsRow, 0));
        QStyleOptionComboBox option = box.styleOption();
        QCOMPARE(option.currentText, QStringLiteral("a.b Clip"));
        // In the normal mode the icon comes from setIcon(), for which the fixture uses the 32
        // pixel file. The large mode below uses the 48 pixel one from setIconLarge() and drops the
        // text.
        QCOMPARE(option.currentIcon.availableSizes().value(0), QSize(32, 32));
        QCOMPARE(option.iconSize, box.iconSize());

        box.setShowMode(TzProfileBox::ShowLargeIcon);
        QCOMPARE(box.showMode(), TzProfileBox::ShowLargeIcon);
        option = box.styleOption();
        QVERIFY(option.currentText.isEmpty());
        QCOMPARE(option.iconSize, QSize(48, 48));

        // With a group as current index there is neither a name nor an icon to show, and the
        // option must not keep those of the previous profile.
        box.setCurrentItemIndex(fixture.groupIndex(PickerFixture::ClipsRow));
        option = box.styleOption();
        QVERIFY(option.currentText.isEmpty());
        QVERIFY(option.currentIcon.isNull());
    }

    void largeIconIsCentredLeftOfTheArrow()
    {
        BoxHarness h;
        h.box.setShowMode(TzProfileBox::ShowLargeIcon);
        // 60 pixels of height leave room for the 48 pixel icon.
        h.box.resize(200, 60);
        QVERIFY(QTest::qWaitForWindowActive(&h.box));
        const QImage image = h.box.grab().toImage();
        QStyleOptionComboBox option = h.box.styleOption();
        const QRect arrow = h.box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &h.box);
        // The icon is centred in what the arrow leaves free. With an arrow 20 pixels wide, say,
        // the centre is at x = 90, the icon covers 66 to 114, and the probe at 120 is beside it.
        const QPoint centre((h.box.width() - arrow.width()) / 2, h.box.height() / 2);
        // grab() returns device pixels, so positions in widget coordinates are multiplied by the
        // ratio before they are read.
        QCOMPARE(image.pixelColor(centre * image.devicePixelRatio()), PickerFixture::profileIconColor());
        // The icon is 48 pixels wide, centred: 30 pixels off the centre is background.
        QVERIFY(image.pixelColor((centre + QPoint(30, 0)) * image.devicePixelRatio())
                != PickerFixture::profileIconColor());
    }

    // Removing a user profile above the current one moves the current one up
    // a row; the box follows it without reporting a change.
    void currentIndexSurvivesRowChanges()
    {
        PickerFixture fixture;
        TzProfileBox box;
        box.setProfileModel(fixture.model.get(), QModelIndex());
        QList<TzProfileItem *> mine;
        for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second")}) {
            auto *profile = new TzProfileItem(fixture.model.get());
            profile->setProfileID(fixture.user->nextProfileID());
            profile->setNativeName(name);
            profile->setModel(fixture.model.get());
            fixture.model->addUserProfile(profile);
            mine << profile;
        }
        box.setCurrentItemIndex(fixture.profileIndex(PickerFixture::UserRow, 1));
        // Created after the index is set, so that first change is not counted.
        QSignalSpy changed(&box, &TzProfileBox::currentItemIndexChanged);

        QVERIFY(fixture.model->removeUserProfile(mine.first()));
        QCOMPARE(changed.count(), 0);
        // A plain QModelIndex kept from before would still say row 1. The box's index has to be
        // adjusted as the rows above it go.
        QCOMPARE(box.currentItemIndex(), fixture.profileIndex(PickerFixture::UserRow, 0));
        QCOMPARE(fixture.model->profileByModelIndex(box.currentItemIndex()), mine.last());
        QCOMPARE(box.currentIndex(), int(PickerFixture::UserRow));

        // The current profile itself going away is a change.
        QVERIFY(fixture.model->removeUserProfile(mine.last()));
        QCOMPARE(changed.count(), 1);
        // No neighbour is chosen in its place: the box is left without a current profile.
        QVERIFY(!box.currentItemIndex().isValid());
    }
};

// Creates the application object and runs the private slots. The generated file is included below
// because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(tst_TzProfileBox)
#include "tst_tzprofilebox.moc"
