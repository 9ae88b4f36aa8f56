/*
 * Drives the profile picker's two lists, search field and buttons through slots and real key and
 * mouse events, then checks what the right list shows. A test builds its own ViewHarness, which
 * holds the fixture with its model, the view on top of it and pointers to the view's children. The
 * results are read from two places: the rows from the proxy behind the right list, the shown group
 * from the root index of the proxy's source model. Pointer position, zoom and message handler are
 * shared by the whole process, so init() and cleanup() reset the first two and the test that swaps
 * the handler puts it back.
 */
#include "pickerfixture.h"
#include "tzprofileitemmodel_p.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"
#include "uxscrollbutton.h"

#include <UxProductInfo>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Keeps what qInstallMessageHandler returned, so the test that swaps the handler can put the old
// one back.
QtMessageHandler s_previousHandler = nullptr;
// Lives at file level because a message handler is a plain function with no context argument to
// carry a list in.
QStringList s_messages;

// Passes nothing on to the previous handler, so messages stay out of the test log while this one
// is installed. The type is ignored: a debug line counts as much as a warning.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Appends without limit; the test clears the list just before it installs the handler.
    s_messages << message;
}

// The shown view with its model and the children the tests drive.
struct ViewHarness
{
    // With show set to false the window stays hidden, which suits tests that need neither focus
    // nor painted rows. In such a test use isHidden(), since isVisible() is false for every child
    // of a window that is not shown.
    explicit ViewHarness(bool show = true)
    {
        // Comes before the lookups below because the proxy is taken from the right list's model,
        // which has to be in place by then.
        view.setModel(fixture.model.get());
        groups = view.findChild<UxAutoScrollListView *>(QStringLiteral("lstGroup"));
        items = view.findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        search = view.findChild<QLineEdit *>(QStringLiteral("editSearch"));
        clear = view.findChild<QToolButton *>(QStringLiteral("btnCleanSearch"));
        about3D = view.findChild<QFrame *>(QStringLiteral("frmAbout3DUrl"));
        // The hint is found by type, as the first label inside the search field. The field must
        // therefore exist, and a second label in it would make this lookup ambiguous.
        hint = search->findChild<QLabel *>();
        // The cast also accepts subclasses of the stock proxy and gives null for any other model.
        proxy = qobject_cast<QSortFilterProxyModel *>(items->model());
        if (show) {
            view.show();
            // This only asks the window system for activation. Tests that send keys or check focus
            // still have to wait with qWaitForWindowActive.
            view.activateWindow();
        }
    }

    // Source rows of the right list, as names.
    QStringList shownNames() const
    {
        // Reads through the proxy, so the names are those that pass the filter, in the order
        // shown. Comparing the result with a list checks the order as well as the content.
        QStringList names;
        for (int row = 0; row < proxy->rowCount(); ++row)
            names << proxy->index(row, 0).data().toString();
        return names;
    }

    QModelIndex shownGroup() const
    {
        // The proxy itself knows nothing of groups; the item model beneath it is rooted at one. If
        // the source is some other model, or there is none, the cast gives null and the result is
        // an invalid index.
        const auto *itemModel = qobject_cast<const TzProfileItemModel *>(proxy->sourceModel());
        return itemModel ? QModelIndex(itemModel->rootIndex()) : QModelIndex();
    }

    // The view's one timer: the hover delay.
    QTimer *hoverTimer() const { return view.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly); }

    // The point is in the coordinates of the list's viewport, so events built from it go to
    // list->viewport(). The index has to come from the list's own model: a proxy index for the
    // right list, a fixture model index for the left.
    QPoint centreOf(QAbstractItemView *list, const QModelIndex &index) const
    {
        return list->visualRect(index).center();
    }

    // Declared before the view on purpose: members are destroyed in reverse order, so the view
    // goes first and never outlives the model it was given.
    PickerFixture fixture;
    TzProfileView view;
    // The widget pointers from here on are borrowed. The widgets are children of the view and die
    // with it, so the harness deletes none of them.
    UxAutoScrollListView *groups = nullptr;
    UxAutoScrollListView *items = nullptr;
    QLineEdit *search = nullptr;
    QToolButton *clear = nullptr;
    QFrame *about3D = nullptr;
    QLabel *hint = nullptr;
    // Rows of this proxy are not rows of the fixture's model; use mapToSource before comparing the
    // two.
    QSortFilterProxyModel *proxy = nullptr;
};
// Profiles whose names and descriptions are written the way users do not
// type them, added to the "Video" group.
void addSearchProfiles(PickerFixture &fixture)
{
    // H.264 stands in the description here but in the name of the next profile, which is added
    // later. A search for h264 that puts names first must therefore turn round the order of
    // insertion.
    fixture.addProfile(fixture.video, 200, QStringLiteral("HD MP4 Video (1080p)"),
                       QStringLiteral("H.264 video with AAC audio"));
    fixture.addProfile(fixture.video, 201, QStringLiteral("iPhone H.264"), QStringLiteral("For iPhone and iPod touch"));
    // Neither "DVD" nor "players" is part of the name, so finding this profile by them proves that
    // descriptions are searched.
    fixture.addProfile(fixture.video, 202, QStringLiteral("AVI (Xvid)"),
                       QStringLiteral("MPEG-4 part 2 in AVI, plays on DVD players"));
    // The word "video" is in the description only, which puts this profile behind the ones that
    // have it in their name.
    fixture.addProfile(fixture.video, 203, QStringLiteral("WebM VP9"), QStringLiteral("Open web video"));
    ProfileFixture::flattenTopLevel(fixture.model.get());
}
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The init() and cleanup() slots run around every such row, and since the harness is a
// local variable, no row sees the view or model of another.
class tst_TzProfileView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pointer left over a list by an earlier test would hover the row
    // under it as soon as a window shows there.
    void init() { QCursor::setPos(QPoint(-1000, -1000)); }

    void cleanup()
    {
        // The zoom outlives the view that was built with it. It is reset here and not at the end
        // of the zoom test, because a failed QCOMPARE returns early and would leave 1.5 in force
        // for the tests that follow.
        UxResourceMgr::setZoomDPI(1.0);
        // Runs after the test function has returned, when views on its stack are already gone.
        // What is left are heap widgets such as popups; deleting them keeps them from taking focus
        // or pointer events in the next test.
        qDeleteAll(QApplication::topLevelWidgets());
    }

    void formHasTheNamedTree()
    {
        TzProfileView view;
        // The harness finds its widgets by object name, so names are part of what the form
        // promises. A missing one is reported here by name, while elsewhere it would show up as a
        // null pointer.
        const QStringList names = {
            QStringLiteral("splitter"), QStringLiteral("layoutWidget"), QStringLiteral("frmLstGroup"),
            QStringLiteral("scrollMapLeft"), QStringLiteral("frmSearch"), QStringLiteral("frmLstItem"),
            QStringLiteral("scrollMapRight"), QStringLiteral("frmAbout3DUrl"), QStringLiteral("labelAbout3DUrl")};
        for (const QString &name : names)
            QVERIFY2(view.findChild<QWidget *>(name), qPrintable(name));
        QCOMPARE(view.objectName(), QStringLiteral("TzProfileView"));

        // The focus chain also holds frames and scroll bars; the named
        // widgets follow each other in this order.
        const QStringList tabOrder = {QStringLiteral("btnLstGroupUp"), QStringLiteral("lstGroup"),
                                      QStringLiteral("btnLstGroupDown"), QStringLiteral("btnLstItemUp"),
                                      QStringLiteral("lstItem"), QStringLiteral("btnLstItemDown"),
                                      QStringLiteral("editSearch"), QStringLiteral("btnCleanSearch")};
        QStringList chain;
        QWidget *widget = view.findChild<QWidget *>(tabOrder.first());
        // The focus chain is a ring, so the walk has no natural end. It stops once all the
        // expected names are collected or after 100 steps; if one is missing, the comparison below
        // fails on a shorter list and the test does not hang.
        for (int step = 0; step < 100 && chain.size() < tabOrder.size(); ++step, widget = widget->nextInFocusChain()) {
            if (tabOrder.contains(widget->objectName()))
                chain << widget->objectName();
        }
        QCOMPARE(chain, tabOrder);
        QCOMPARE(view.findChild<UxScrollButton *>(QStringLiteral("btnLstGroupUp"))->arrowDirection(),
                 UxScrollButton::ArrowUp);
        QCOMPARE(view.findChild<UxScrollButton *>(QStringLiteral("btnLstItemDown"))->arrowDirection(),
                 UxScrollButton::ArrowDown);
        // The view is never shown in this test, so isVisible() would be false for any frame.
        // isHidden() tells whether the frame itself was hidden.
        QVERIFY(view.findChild<QFrame *>(QStringLiteral("frmAbout3DUrl"))->isHidden());
        QVERIFY(!view.findChild<QToolButton *>(QStringLiteral("btnCleanSearch"))->isEnabled());
    }

    void sizesFollowTheZoom_data()
    {
        // The expected sizes are the normal ones times the zoom, cut down to whole pixels: 449 *
        // 1.5 is 673.5 and gives 673, not 674, while 362 * 1.5 is exactly 543. The panes go from
        // 180 to 270 and from 260 to 390.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("groupPaneWidth");
        QTest::addColumn<int>("itemPaneWidth");
        QTest::newRow("normal") << 1.0 << QSize(449, 362) << 180 << 260;
        QTest::newRow("one and a half") << 1.5 << QSize(673, 543) << 270 << 390;
    }

    void sizesFollowTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(QSize, minimum);
        QFETCH(int, groupPaneWidth);
        QFETCH(int, itemPaneWidth);
        // Has to come before the view is constructed: what is checked is the zoom in force while
        // the form is built, not a later change to a living view.
        UxResourceMgr::setZoomDPI(zoom);
        TzProfileView view;
        QCOMPARE(view.minimumSize(), minimum);
        QCOMPARE(view.findChild<QWidget *>(QStringLiteral("frmLstGroup"))->minimumWidth(), groupPaneWidth);
        QCOMPARE(view.findChild<QWidget *>(QStringLiteral("frmLstItem"))->minimumWidth(), itemPaneWidth);
    }

    void aboutLinkUsesTheProductAddress()
    {
        UxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://example.org/3d"));
        TzProfileView view;
        // Emptied as soon as the view exists, for two reasons. The label must still hold the
        // address it read on construction, and a failing check below leaves no address behind for
        // later tests.
        UxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QString());
        auto *label = view.findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
        QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.org/3d\">Learn more about 3D format</a>"));
        // With this property set the label opens the link by itself and does not emit
        // linkActivated, so no slot is needed for it.
        QVERIFY(label->openExternalLinks());

        // A language change makes the view write its texts anew, and the address is read again
        // with them. The parameter is empty by now, so the link keeps its words but loses its
        // target.
        QEvent languageChange(QEvent::LanguageChange);
        QApplication::sendEvent(&view, &languageChange);
        QCOMPARE(label->text(), QStringLiteral("<a href=\"\">Learn more about 3D format</a>"));
    }

    void setModelTakesOnlyProfileModels()
    {
        ViewHarness h(false);
        // A model of a foreign type must be turned away without dropping the one already set, in
        // the view as well as in the left list.
        QStandardItemModel other(3, 1);
        h.view.setModel(&other);
        QCOMPARE(h.view.model(), h.fixture.model.get());
        QCOMPARE(h.groups->model(), h.fixture.model.get());
        // No group shown yet: the right list stays empty, the hint is up.
        QCOMPARE(h.proxy->rowCount(), 0);
        QVERIFY(!h.hint->isHidden());
        // Attached before the group is clicked, so the tester watches the proxy go from empty to
        // filled and reports any row change that is signalled wrongly.
        QAbstractItemModelTester tester(h.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::ClipsRow));
        QCOMPARE(h.shownNames(), QStringList({QStringLiteral("a.b Clip"), QStringLiteral("axb Clip"),
                                               QStringLiteral("ab Clip")}));
    }

    void currentItemShowsItsGroupOnce()
    {
        ViewHarness h;
        const QModelIndex clip = h.fixture.profileIndex(PickerFixture::ClipsRow, 1);
        QSignalSpy emitted(&h.view, &TzProfileView::currentItemIndexChanged);
        h.view.setCurrentItemIndex(clip);
        QCOMPARE(h.view.currentItemIndex(), clip);
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(PickerFixture::ClipsRow));
        QCOMPARE(h.groups->currentIndex(), h.fixture.groupIndex(PickerFixture::ClipsRow));
        // The right list's current index belongs to the proxy, so it is mapped back first. Row 1
        // is the position the profile has inside its group.
        QCOMPARE(h.proxy->mapToSource(h.items->currentIndex()).row(), 1);
        // Setting the item from code is silent; the signal is kept for picks by the user. A caller
        // that reacts to the signal by setting the item again therefore starts no loop.
        QCOMPARE(emitted.count(), 0);

        // The same index again changes nothing, not even the shown group.
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::VideoRow));
        // The group was switched to Video just before, with the clip still the current item. If
        // this call did its work again, it would bring the Clips group back; staying on Video
        // shows that it returns early.
        h.view.setCurrentItemIndex(clip);
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(PickerFixture::VideoRow));
    }

    void clickOnProfileEmitsItsModelIndex()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::VideoRow));
        QSignalSpy emitted(&h.view, &TzProfileView::currentItemIndexChanged);

        const QModelIndex row = h.proxy->index(2, 0);
        // Item views take mouse events on their viewport, and visualRect is measured there too, so
        // the click goes to the viewport and not to the list.
        QTest::mouseClick(h.items->viewport(), Qt::LeftButton, {}, h.centreOf(h.items, row));
        QCOMPARE(emitted.count(), 1);
        const QModelIndex picked = emitted.at(0).at(0).value<QModelIndex>();
        // The signal carries an index of the model handed to setModel, not of the proxy, so
        // receivers can use it without mapping.
        QCOMPARE(picked.model(), h.fixture.model.get());
        QCOMPARE(picked, h.fixture.indexOf(PickerFixture::VideoRow, 102));
        QCOMPARE(h.view.currentItemIndex(), picked);

        // Clicking the current profile again still reports it.
        QTest::mouseClick(h.items->viewport(), Qt::LeftButton, {}, h.centreOf(h.items, h.proxy->index(2, 0)));
        // The signal fires although the current index has not changed. It reports a pick, and a
        // popup that closes on it must also close when the user chooses the same profile again.
        QCOMPARE(emitted.count(), 2);
        QCOMPARE(emitted.at(1).at(0).value<QModelIndex>(), picked);
    }

    void keyboardPickEqualsClick_data()
    {
        // Return and Enter are different key codes in Qt, the main key and the one on the keypad,
        // so each needs a row of its own.
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }

    void keyboardPickEqualsClick()
    {
        QFETCH(int, key);
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        // A shortcut on the window must not steal the pick key from the list.
        QShortcut shortcut(QKeySequence(key), &h.view);
        // Qt first offers a key to the focused widget as a ShortcutOverride event. If the widget
        // accepts it, the key arrives as a normal press and the shortcut stays quiet; otherwise
        // the shortcut would eat the key before the list saw it.
        QSignalSpy shortcutFired(&shortcut, &QShortcut::activated);
        QSignalSpy emitted(&h.view, &TzProfileView::currentItemIndexChanged);

        // The walk starts on the first Video profile. Left goes to the groups, Down to Clips,
        // Right back to the profiles and Down one row further, so the pick has to report profile
        // 111 and not the profile set here.
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        QTRY_VERIFY(h.items->hasFocus());
        QTest::keyClick(h.items, Qt::Key_Left);
        QVERIFY(h.groups->hasFocus());
        QTest::keyClick(h.groups, Qt::Key_Down);
        // Checked with no wait: a group reached by keyboard shows at once, while a hovered one
        // shows after the delay.
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(PickerFixture::ClipsRow));
        QTest::keyClick(h.groups, Qt::Key_Right);
        QVERIFY(h.items->hasFocus());
        QTest::keyClick(h.items, Qt::Key_Down);
        QTest::keyClick(h.items, Qt::Key(key));

        QCOMPARE(shortcutFired.count(), 0);
        QCOMPARE(emitted.count(), 1);
        QCOMPARE(emitted.at(0).at(0).value<QModelIndex>(), h.fixture.indexOf(PickerFixture::ClipsRow, 111));
    }

    void hoverShowsGroupAfterDelay()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.setCurrentItemIndex(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        const QModelIndex clips = h.fixture.groupIndex(PickerFixture::ClipsRow);
        const QPoint over = h.centreOf(h.groups, clips);
        // Not at once: the delay lets the pointer cross groups on its way.
        // Taken as the hover is handled, however long the event takes to come.
        QPersistentModelIndex shownOnEntering;
        connect(h.groups, &UxAutoScrollListView::enteredSignal, this,
                [&] { shownOnEntering = h.shownGroup(); });
        // The real pointer is moved as well as the event sent, because showing a hovered group
        // depends on where the pointer is. The next test has the hover dropped when the pointer is
        // over the right list.
        QCursor::setPos(h.groups->viewport()->mapToGlobal(over));
        QTest::mouseMove(h.groups->viewport(), over);
        // The highlight moves as soon as the hover is handled, before the right list changes, so
        // two separate waits are needed here: this one for the event and the later one for the
        // delay.
        QTRY_COMPARE(h.groups->selectionModel()->selectedIndexes(), QModelIndexList({clips}));
        QCOMPARE(QModelIndex(shownOnEntering), h.fixture.groupIndex(PickerFixture::VideoRow));
        QTRY_COMPARE(h.shownGroup(), clips);
        QVERIFY(h.about3D->isHidden());
    }

    void hoverThenProfileListKeepsShownGroup()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        const QModelIndex video = h.fixture.groupIndex(PickerFixture::VideoRow);
        h.view.setCurrentItemIndex(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        // Calls the slot directly, which starts a hover of the 3D group without depending on how
        // the window system delivers pointer events.
        h.view.on_profileGroup_entered(h.fixture.groupIndex(PickerFixture::ThreeDRow));
        QCursor::setPos(h.items->viewport()->mapToGlobal(h.items->viewport()->rect().center()));
        // Runs the delayed step now instead of waiting for the timer. The method is looked up by
        // name at run time, so renaming it compiles but makes invokeMethod return false, which
        // QVERIFY turns into a failure.
        QVERIFY(QMetaObject::invokeMethod(&h.view, "showGroup"));
        QCOMPARE(h.shownGroup(), video);
        // The highlight has to go back from the 3D group to Video, or the left list would mark a
        // group whose profiles are not the ones on the right.
        QCOMPARE(h.groups->selectionModel()->selectedIndexes(), QModelIndexList({video}));
    }

    // A hover of the group already shown, or one left over from before a
    // reset, must not empty the profile list under the current row.
    void staleHoverKeepsTheCurrentRow_data()
    {
        QTest::addColumn<bool>("resetBetween");
        QTest::newRow("hover of the shown group") << false;
        QTest::newRow("hover before a reset") << true;
    }

    void staleHoverKeepsTheCurrentRow()
    {
        QFETCH(bool, resetBetween);
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        const QModelIndex current = h.fixture.profileIndex(PickerFixture::VideoRow, 1);
        h.view.resetForPopup(current);
        // Keeps the pointer off the right list. Over it the hover would be dropped for that reason
        // alone, and the test would pass without touching the case it is for.
        QCursor::setPos(h.view.mapToGlobal(QPoint(-50, -50)));
        h.view.on_profileGroup_entered(h.fixture.groupIndex(resetBetween ? PickerFixture::ClipsRow
                                                                         : PickerFixture::VideoRow));
        if (resetBetween)
            h.view.resetForPopup(current);
        // Waits until no hover is pending, whether the reset stopped the timer or it ran out. Only
        // then is it certain that a late showGroup can no longer change the result.
        QTRY_VERIFY(!h.hoverTimer()->isActive());
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(PickerFixture::VideoRow));
        // This is row 1 of the Video group, the one the popup was reset to. An emptied and
        // refilled list would have lost its current row even with the right group shown.
        QCOMPARE(h.items->currentIndex().data().toString(), QStringLiteral("mp4 (hd) small"));
    }

    // What the pointer highlights is what the keyboard acts on.
    void hoverMakesTheHighlightedRowCurrent()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        QSignalSpy picked(&h.view, &TzProfileView::currentItemIndexChanged);

        const QModelIndex hovered = h.proxy->index(2, 0);
        QTest::mouseMove(h.items->viewport(), h.centreOf(h.items, hovered));
        QTRY_COMPARE(h.items->selectionModel()->selectedIndexes(), QModelIndexList({hovered}));
        QCOMPARE(h.items->currentIndex(), hovered);
        QTest::keyClick(h.items, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        // The popup opened on row 0 and the pointer went to row 2. If hovering only painted a
        // highlight, Return would still report row 0.
        QCOMPARE(picked.at(0).at(0).value<QModelIndex>(), h.fixture.profileIndex(PickerFixture::VideoRow, 2));

        // A hovered group becomes current too, but shows after the delay only.
        const QModelIndex clips = h.fixture.groupIndex(PickerFixture::ClipsRow);
        QCursor::setPos(h.view.mapToGlobal(QPoint(-50, -50)));
        h.view.on_profileGroup_entered(clips);
        QCOMPARE(h.groups->currentIndex(), clips);
        // No events are processed between the hover and this check, so the timer cannot have fired
        // yet and the old group must still be there.
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(PickerFixture::VideoRow));
        QTRY_COMPARE(h.shownGroup(), clips);
    }

    void tabPassesTheScrollButtons()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        h.groups->setFocus();
        QTRY_VERIFY(h.groups->hasFocus());
        QStringList stops;
        for (int step = 0; step < 6; ++step) {
            // Each Tab goes to whichever widget has the focus at that moment, as it would for a
            // user, so the loop follows the real chain and not an assumed one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            stops << QApplication::focusWidget()->objectName();
        }
        for (UxScrollButton *button : h.view.findChildren<UxScrollButton *>())
            QVERIFY2(!stops.contains(button->objectName()), qPrintable(stops.join(QLatin1Char(','))));
        // Guards the check above against passing for nothing: if the focus never moved, no scroll
        // button would be among the stops either.
        QVERIFY(stops.contains(QStringLiteral("lstItem")));
        QVERIFY(stops.contains(QStringLiteral("editSearch")));
    }

    void upFromTheFirstResultReturnsToTheSearch_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("focused");
        // Only the first result of a search leads back to the field. With one Down before it, Up
        // goes from the second result to the first and stays in the list. In a plain group Up on
        // the first row has nowhere to go, since there is no search to return to.
        QTest::newRow("first search result") << true << 0 << QStringLiteral("editSearch");
        QTest::newRow("second search result") << true << 1 << QStringLiteral("lstItem");
        QTest::newRow("first row of a group") << false << 0 << QStringLiteral("lstItem");
    }

    void upFromTheFirstResultReturnsToTheSearch()
    {
        QFETCH(bool, search);
        QFETCH(int, downs);
        QFETCH(QString, focused);
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::ClipsRow, 0));
        if (search) {
            h.search->setFocus();
            QTRY_VERIFY(h.search->hasFocus());
            QTest::keyClicks(h.search, QStringLiteral("clip"));
            QTest::keyClick(h.search, Qt::Key_Down);
        } else {
            h.items->setFocus();
            h.items->setCurrentIndex(h.proxy->index(0, 0));
        }
        QTRY_VERIFY(h.items->hasFocus());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(h.items, Qt::Key_Down);
        QTest::keyClick(h.items, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Going back must leave the typed text alone, so the user can go on editing the search.
        QCOMPARE(h.search->text(), search ? QStringLiteral("clip") : QString());
    }

    // Word search over names and descriptions, names first; the plain name
    // pattern stays the default. Typed key by key, so every keystroke after
    // the first narrows the previous result.
    void wordSearchFindsWhatUsersType_data()
    {
        QTest::addColumn<bool>("words");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QStringList>("shown");

        const QString hd1080 = QStringLiteral("HD MP4 Video (1080p)");
        const QString iphone = QStringLiteral("iPhone H.264");
        // Dropping the punctuation turns H.264 into h264. The iPhone profile matches by name and
        // comes first; the 1080p one matches only by description and comes second, though it was
        // added earlier.
        QTest::newRow("punctuation inside a word, name before description")
            << true << "h264" << 0 << QStringList{iphone, hd1080};
        // The words may be found in different fields: mp4 is in the name, h.264 in the
        // description. The iPhone profile has the second word but not the first, so it drops out.
        QTest::newRow("every word, one of them in the description") << true << "mp4 h.264" << 0 << QStringList{hd1080};
        QTest::newRow("words in any order") << true << "1080 mp4" << 0 << QStringList{hd1080};
        QTest::newRow("description words only") << true << "DVD players" << 0
                                                << QStringList{QStringLiteral("AVI (Xvid)")};
        QTest::newRow("names, then a description") << true << "video" << 0
                                                   << QStringList{QStringLiteral("MP4 (HD) Video"), hd1080,
                                                                  QStringLiteral("WebM VP9")};
        // "1080 mp4x" finds nothing. One Backspace leaves "1080 mp4", and the profile must return,
        // so a shorter text cannot be searched within the previous, empty result.
        QTest::newRow("deleting widens again") << true << "1080 mp4x" << 1 << QStringList{hd1080};
        // Pasted: the first text already matches names and descriptions.
        QTest::newRow("pasted, names before descriptions") << true << "paste:h264" << 0 << QStringList{iphone, hd1080};
        QTest::newRow("nothing matches") << true << "zzz mp4" << 0 << QStringList{};
        // In this mode the text is looked for in the name as written. The dot in H.264 stands
        // between the h and the 264, so nothing is found, and descriptions do not count.
        QTest::newRow("name pattern by default") << false << "h264" << 0 << QStringList{};
        // The text may match anywhere in the name, so "HD MP4 Video (1080p)" is found too. It
        // comes last because the rows keep the order of the model and are not ranked.
        QTest::newRow("name pattern keeps its order") << false << "mp4 " << 0
                                                       << QStringList{QStringLiteral("MP4 (HD) Video"),
                                                                      QStringLiteral("mp4 (hd) small"),
                                                                      QStringLiteral("MP4 HD Plain"), hd1080};
    }

    void wordSearchFindsWhatUsersType()
    {
        QFETCH(bool, words);
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(QStringList, shown);
        ViewHarness h;
        addSearchProfiles(h.fixture);
        if (words)
            h.view.setSearchMode(TzProfileBox::WordSearch);
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::VideoRow, 0));
        h.search->setFocus();
        QTRY_VERIFY(h.search->hasFocus());
        // setText changes the field in one go, so the first search already sees the whole text and
        // has no earlier result to narrow. The prefix is six characters long, hence mid(6).
        if (typed.startsWith(QLatin1String("paste:")))
            h.search->setText(typed.mid(6));
        else
            QTest::keyClicks(h.search, typed);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(h.search, Qt::Key_Backspace);

        QCOMPARE(h.shownNames(), shown);
        auto *notice = h.items->viewport()->findChild<QLabel *>(QStringLiteral("lblNoMatch"));
        QVERIFY(notice);
        // The notice belongs to word search alone: an empty result of the name pattern leaves the
        // list blank without it.
        QCOMPARE(notice->isVisible(), words && shown.isEmpty());
        QCOMPARE(notice->text(), QStringLiteral("No profile matches"));
        // Clearing the search brings every profile back and hides the notice.
        h.clear->click();
        QCOMPARE(h.proxy->rowCount(), h.fixture.all->itemCount());
        QVERIFY(!notice->isVisible());
    }

    // The current profile's row is no search result: Down from the field
    // lands on the first result in either mode.
    void downFromTheSearchGoesToTheFirstResult_data()
    {
        QTest::addColumn<bool>("words");
        QTest::newRow("name pattern") << false;
        QTest::newRow("words") << true;
    }

    void downFromTheSearchGoesToTheFirstResult()
    {
        QFETCH(bool, words);
        ViewHarness h;
        h.view.setSearchMode(words ? TzProfileBox::WordSearch : TzProfileBox::NameSearch);
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        // Makes a profile further down current, one that also matches the text typed below. Its
        // row stays in the results, so Down would continue from there if the view did not start at
        // the top.
        h.view.resetForPopup(h.fixture.profileIndex(PickerFixture::LongRow, 4));
        h.search->setFocus();
        QTRY_VERIFY(h.search->hasFocus());
        QTest::keyClicks(h.search, QStringLiteral("profile"));
        QTest::keyClick(h.search, Qt::Key_Down);
        QTRY_VERIFY(h.items->hasFocus());
        QCOMPARE(h.items->currentIndex().row(), 0);
        QCOMPARE(h.items->currentIndex().data().toString(), QStringLiteral("Long Profile 00"));
        // Exactly one row may be selected; the former current profile must not keep its highlight
        // beside the new one.
        QCOMPARE(h.items->selectionModel()->selectedIndexes(), QModelIndexList{h.items->currentIndex()});
    }

    void aboutLinkFollowsThe3DFlag()
    {
        ViewHarness h;
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::ThreeDRow));
        QVERIFY(h.about3D->isVisible());
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::VideoRow));
        QVERIFY(h.about3D->isHidden());
        // An invalid index stands for the model's root. The right list then shows the top-level
        // rows, which is why its count equals the model's own row count, and the 3D link is hidden
        // as for any group without the flag.
        h.view.on_profileGroup_clicked(QModelIndex());
        QVERIFY(h.about3D->isHidden());
        QCOMPARE(h.proxy->rowCount(), h.fixture.model->rowCount());
    }

    // Each step is one of: focus, blur, type:TEXT (keys), set:TEXT (no keys),
    // clear (the clear button), hint (the hint's slot), reset:ROW (popup
    // reset on the first profile of group row ROW).
    void searchStates_data()
    {
        // Two more steps are understood: erase sends one Backspace, and group:ROW clicks the group
        // in that row. In the rows below 3 is the Video group and 4 is Clips.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("hintVisible");
        QTest::addColumn<bool>("canClear");
        QTest::addColumn<int>("shownGroupRow");
        QTest::addColumn<QStringList>("shown");

        // Neither marker is a profile name. They make the test compare the number of rows, so the
        // full list need not be spelled out and can grow with the fixture.
        const QString all = QStringLiteral("<all>");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("focus shows all profiles") << QStringLiteral("reset:3;focus") << false << false
                                                  << int(PickerFixture::AllRow) << QStringList(all);
        // "MP4 HD Plain" is left out because it has no parentheses. Read as a regular expression
        // group, "(HD)" would have matched it as well.
        QTest::newRow("parentheses are literal, case ignored")
            << QStringLiteral("focus;type:MP4 (HD)") << false << true << int(PickerFixture::AllRow)
            << QStringList({QStringLiteral("MP4 (HD) Video"), QStringLiteral("mp4 (hd) small")});
        // The dot stands for exactly one character, so "ab Clip", with nothing between the two
        // letters, is not found.
        QTest::newRow("dot is any character")
            << QStringLiteral("focus;type:a.b") << false << true << int(PickerFixture::AllRow)
            << QStringList({QStringLiteral("a.b Clip"), QStringLiteral("axb Clip")});
        // As a repeat sign the asterisk would let "p*" match an empty string, and with it every
        // profile. Taken literally it matches none, since no name contains "p*".
        QTest::newRow("asterisk is literal") << QStringLiteral("focus;type:p*") << false << true
                                             << int(PickerFixture::AllRow) << QStringList(none);
        // The filter ignores the blanks, but the field is not empty, so the clear button is
        // enabled all the same.
        QTest::newRow("spaces only filter nothing") << QStringLiteral("focus;type:   ") << false << true
                                                    << int(PickerFixture::AllRow) << QStringList(all);
        QTest::newRow("blur keeps a search") << QStringLiteral("focus;type:clip;blur") << false << true
                                             << int(PickerFixture::AllRow)
                                             << QStringList({QStringLiteral("a.b Clip"), QStringLiteral("axb Clip"),
                                                             QStringLiteral("ab Clip")});
        QTest::newRow("blur while idle shows hint") << QStringLiteral("focus;blur") << true << false
                                                    << int(PickerFixture::AllRow) << QStringList(all);
        // The hint does not depend on focus alone: after the clear button it shows although the
        // field keeps the focus, while a field that has merely been focused hides it.
        QTest::newRow("clear shows hint while focused") << QStringLiteral("focus;type:clip;clear") << true << false
                                                        << int(PickerFixture::AllRow) << QStringList(all);
        QTest::newRow("hint hides on next focus") << QStringLiteral("focus;type:clip;clear;blur;focus") << false
                                                  << false << int(PickerFixture::AllRow) << QStringList(all);
        QTest::newRow("typing after clear hides the hint")
            << QStringLiteral("focus;type:clip;clear;type:mp4") << false << true << int(PickerFixture::AllRow)
            << QStringList({QStringLiteral("MP4 (HD) Video"), QStringLiteral("mp4 (hd) small"),
                            QStringLiteral("MP4 HD Plain")});
        // Removing the last character by hand ends in the same state as the clear button, with the
        // hint up and the field still focused.
        QTest::newRow("emptied after clear shows the hint again")
            << QStringLiteral("focus;type:clip;clear;type:m;erase") << true << false << int(PickerFixture::AllRow)
            << QStringList(all);
        // The hint never lies over text, even before it filters.
        QTest::newRow("text before focus filters nothing")
            << QStringLiteral("reset:4;set:mp4") << false << false << int(PickerFixture::ClipsRow)
            << QStringList({QStringLiteral("a.b Clip"), QStringLiteral("axb Clip"), QStringLiteral("ab Clip")});
        // Focus makes the text set earlier count: the list moves from Clips to all profiles and is
        // filtered. The clear button is not enabled by this.
        QTest::newRow("focus applies earlier text")
            << QStringLiteral("reset:4;set:small;focus") << false << false << int(PickerFixture::AllRow)
            << QStringList({QStringLiteral("mp4 (hd) small")});
        QTest::newRow("hint slot focuses the field") << QStringLiteral("reset:4;hint") << false << false
                                                     << int(PickerFixture::AllRow) << QStringList(all);
        // No Video profile contains "clip", so a filter still in force would leave the list empty.
        // The text stays in the field, and so the button that clears it stays enabled.
        QTest::newRow("group click drops the filter, keeps the text")
            << QStringLiteral("focus;type:clip;group:3") << false << true << int(PickerFixture::VideoRow)
            << QStringList({QStringLiteral("MP4 (HD) Video"), QStringLiteral("mp4 (hd) small"),
                            QStringLiteral("MP4 HD Plain")});
        QTest::newRow("reset clears the search")
            << QStringLiteral("focus;type:clip;reset:3") << true << false << int(PickerFixture::VideoRow)
            << QStringList({QStringLiteral("MP4 (HD) Video"), QStringLiteral("mp4 (hd) small"),
                            QStringLiteral("MP4 HD Plain")});
    }

    void searchStates()
    {
        QFETCH(QString, steps);
        QFETCH(bool, hintVisible);
        QFETCH(bool, canClear);
        QFETCH(int, shownGroupRow);
        QFETCH(QStringList, shown);

        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        QAbstractItemModelTester tester(h.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The steps run from left to right on one view, each starting from the state the last one
        // left. A semicolon always ends a step, so it cannot be part of a typed text.
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString verb = step.section(QLatin1Char(':'), 0, 0);
            // Takes everything after the first colon, so the text may itself contain colons and
            // keeps its blanks. A step without a colon gets an empty argument.
            const QString argument = step.section(QLatin1Char(':'), 1);
            if (verb == QLatin1String("focus")) {
                h.search->setFocus();
                QTRY_VERIFY(h.search->hasFocus());
            } else if (verb == QLatin1String("blur")) {
                h.search->clearFocus();
                QVERIFY(!h.search->hasFocus());
            } else if (verb == QLatin1String("type")) {
                QTest::keyClicks(h.search, argument);
            } else if (verb == QLatin1String("erase")) {
                QTest::keyClick(h.search, Qt::Key_Backspace);
            } else if (verb == QLatin1String("set")) {
                h.search->setText(argument);
            } else if (verb == QLatin1String("clear")) {
                QTest::mouseClick(h.clear, Qt::LeftButton);
                // The button must not take the focus, or typing on after a clear would no longer
                // reach the field.
                QVERIFY(h.search->hasFocus());
            } else if (verb == QLatin1String("hint")) {
                h.view.onlblsearchpClicked();
                QTRY_VERIFY(h.search->hasFocus());
            } else if (verb == QLatin1String("group")) {
                h.view.on_profileGroup_clicked(h.fixture.groupIndex(argument.toInt()));
            } else if (verb == QLatin1String("reset")) {
                h.view.resetForPopup(h.fixture.profileIndex(argument.toInt(), 0));
            } else {
                // A misspelt step ends the test here; skipped silently, it could let a row pass
                // without doing what it says.
                QFAIL(qPrintable(step));
            }
        }

        QCOMPARE(h.hint->isVisible(), hintVisible);
        QCOMPARE(h.clear->isEnabled(), canClear);
        // The tooltip comes and goes with the enabled state, so a button that does nothing gives
        // no promise.
        QCOMPARE(h.clear->toolTip(), canClear ? QStringLiteral("Clear search box") : QString());
        QCOMPARE(h.shownGroup(), h.fixture.groupIndex(shownGroupRow));
        if (shown == QStringList(QStringLiteral("<all>")))
            QCOMPARE(h.proxy->rowCount(), h.fixture.model->cachedItemCount());
        else if (shown == QStringList(QStringLiteral("<none>")))
            QCOMPARE(h.proxy->rowCount(), 0);
        else
            QCOMPARE(h.shownNames(), shown);
    }

    void invalidPatternFiltersEverythingSilently()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        h.search->setFocus();
        QTRY_VERIFY(h.search->hasFocus());
        s_messages.clear();
        // Installed only after the window is active and the field has focus, so messages from
        // start-up are not counted against the search.
        s_previousHandler = qInstallMessageHandler(collectMessage);
        // Each of the three keystrokes leaves an unclosed bracket, which is an invalid expression.
        // Qt prints a warning when such an expression is used for matching, and that is what must
        // not happen here.
        QTest::keyClicks(h.search, QStringLiteral("[hd"));
        // Stored and compared later on purpose. A QCOMPARE that fails returns from the function at
        // once, which would leave the collecting handler installed for the rest of the run.
        const int rowsWhileInvalid = h.proxy->rowCount();
        // Home and Delete take away the bracket and leave "hd", a valid pattern again. The list
        // has to recover by itself, with the three names that contain it.
        QTest::keyClick(h.search, Qt::Key_Home);
        QTest::keyClick(h.search, Qt::Key_Delete);
        const QStringList shownAfter = h.shownNames();
        qInstallMessageHandler(s_previousHandler);

        QCOMPARE(s_messages, QStringList());
        QCOMPARE(rowsWhileInvalid, 0);
        QCOMPARE(shownAfter, QStringList({QStringLiteral("MP4 (HD) Video"), QStringLiteral("mp4 (hd) small"),
                                          QStringLiteral("MP4 HD Plain")}));
    }

    void returnInSearchFiresNoShortcut()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        QShortcut shortcut(QKeySequence(Qt::Key_Return), &h.view);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        h.search->setFocus();
        QTRY_VERIFY(h.search->hasFocus());
        QTest::keyClicks(h.search, QStringLiteral("clip"));
        QTest::keyClick(h.search, Qt::Key_Return);
        QCOMPARE(fired.count(), 0);
        // Return must neither clear nor submit the search; the results stay as they are until the
        // user goes down into them.
        QCOMPARE(h.search->text(), QStringLiteral("clip"));

        // Down leads into the results, where Return picks the first match.
        QSignalSpy emitted(&h.view, &TzProfileView::currentItemIndexChanged);
        QTest::keyClick(h.search, Qt::Key_Down);
        QVERIFY(h.items->hasFocus());
        QTest::keyClick(h.items, Qt::Key_Return);
        QCOMPARE(emitted.count(), 1);
        // Turns the reported index back into a profile. 110 is the first match for "clip", so Down
        // landed on the first result and not on the second.
        QCOMPARE(h.fixture.model->profileByModelIndex(emitted.at(0).at(0).value<QModelIndex>())->profileID(), 110);
    }

    void searchFramesSwallowMouseButtons()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        for (const QString &name : {QStringLiteral("frmSearch"), QStringLiteral("frmAbout3DUrl")}) {
            QWidget *frame = h.view.findChild<QWidget *>(name);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick}) {
                QMouseEvent event(type, QPointF(1, 1), frame->mapToGlobal(QPoint(1, 1)), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                // A new event counts as accepted, so it is set to ignored first; otherwise the
                // check below would hold even if the frame did nothing. An event left ignored
                // would go on to the parent widget.
                event.ignore();
                QVERIFY(QApplication::sendEvent(frame, &event));
                QVERIFY(event.isAccepted());
            }
        }
    }

    void scrollButtonsPageAndAutoScroll()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        auto *up = h.view.findChild<UxScrollButton *>(QStringLiteral("btnLstItemUp"));
        auto *down = h.view.findChild<UxScrollButton *>(QStringLiteral("btnLstItemDown"));
        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::LongRow));
        QScrollBar *bar = h.items->verticalScrollBar();
        // The scroll range is known only after the rows have been laid out, which happens in the
        // event loop, so both this and the button state are waited for.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_VERIFY(down->isEnabled());
        QVERIFY(!up->isEnabled());

        QTest::mouseClick(down, Qt::LeftButton);
        // One click moves by one page. This needs a group long enough to scroll at least a full
        // page, since a scroll bar cuts its value off at the maximum.
        QCOMPARE(bar->value(), bar->pageStep());
        QVERIFY(up->isEnabled());
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(bar->value(), 0);

        // Merely entering the button starts the scrolling, with no click. The event is sent
        // straight to the button, so the test does not depend on the real pointer.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(down, &enter);
        QTRY_VERIFY(bar->value() > 0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(down, &leave);
        // Taken right after the pointer leaves; a timer still running would have moved the bar by
        // the end of the wait.
        const int stopped = bar->value();
        QTest::qWait(100);
        QCOMPARE(bar->value(), stopped);

        h.view.on_profileGroup_clicked(h.fixture.groupIndex(PickerFixture::ThreeDRow));
        // The group fits without scrolling, so there is nothing left below. The button follows the
        // new range only after the next layout, hence the wait.
        QTRY_VERIFY(!down->isEnabled());
    }

    void answersTheComboBoxQueries()
    {
        ViewHarness h;
        QVERIFY(QTest::qWaitForWindowActive(&h.view));
        const QModelIndex profile = h.fixture.profileIndex(PickerFixture::ClipsRow, 2);
        h.view.setCurrentItemIndex(profile);
        const QModelIndex group = h.fixture.groupIndex(PickerFixture::ClipsRow);

        const QRect groupRect = h.view.visualRect(group);
        // A list measures its rows inside its viewport. The view shifts the rectangle by the
        // list's position, so callers get one set of coordinates for both lists.
        QCOMPARE(groupRect, h.groups->visualRect(group).translated(h.groups->pos()));
        QVERIFY(!groupRect.isEmpty());
        const QRect profileRect = h.view.visualRect(profile);
        // The view accepts an index of the profile model and finds the matching row itself. The
        // list knows only proxy indexes, so its current index is used for the comparison.
        QCOMPARE(profileRect, h.items->visualRect(h.items->currentIndex()).translated(h.items->pos()));
        QVERIFY(h.view.visualRect(QModelIndex()).isNull());

        QCOMPARE(h.view.indexAt(h.groups->visualRect(group).center()), group);
    }
};

// Creates a QApplication, which widgets need. The moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_TzProfileView)
#include "tst_tzprofileview.moc"
