/*
 * Records the accessibility events Qt sends while the picker is used, and asks the accessible
 * interfaces of its widgets what a reader would say. A handler installed once, before the first
 * test, appends events to a shared list; the test that drives the picker empties the list just
 * before each action and searches it afterwards. The tests of names and rows work on a bare view
 * and query interfaces directly. The test of movement opens a whole box with its popup, sends real
 * keys, and is skipped when accessibility is not active.
 */
#include "pickerfixture.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"
#include "uxscrollbutton.h"

#include <TzProfileBox>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolButton>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The values are copied out because Qt's event object need not outlive the call of the handler.
// The object pointer is only compared, never followed, so an entry may outlast its widget.
struct HeardEvent
{
    QAccessible::Event type;
    QObject *object;
    int child;
};

// Shared at namespace level because the handler is a plain function that gets nothing but the
// event.
QList<HeardEvent> s_heard;

void hear(QAccessibleEvent *event)
{
    s_heard.append({event->type(), event->object(), event->child()});
}

// Qt uses child -1 for an event about the object itself, so -2 is free to mean "whatever the
// child". For example, heard(QAccessible::Focus, items, 1) wants the second row, while
// heard(QAccessible::Focus, &box) takes the event with any child.
bool heard(QAccessible::Event type, const QObject *object, int child = -2)
{
    for (const HeardEvent &event : qAsConst(s_heard)) {
        if (event.type == type && event.object == object && (child == -2 || event.child == child))
            return true;
    }
    return false;
}

// Goes from the widget to its table interface and on to the cell in column 0. Each step may yield
// null, also when the list itself is null; the marker text then makes the comparison fail with a
// readable message instead of a crash.
QString cellText(QWidget *list, int row, QAccessible::Text text)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = interface ? interface->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(row, 0) : nullptr;
    return cell ? cell->text(text) : QStringLiteral("<no cell>");
}

} // namespace

// The picker as a screen reader meets it.
class tst_PickerAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(hear);
        // Widgets send their events only while a screen reader listens; the
        // platform's bridge is switched on as a reader would switch it on.
        if (QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
            bridge->setActive(true);
    }

    void cleanup()
    {
        // Removes top-level widgets still alive after a test; those on a test's stack are already
        // gone. The list is emptied afterwards, since closing widgets can send events of its own.
        qDeleteAll(QApplication::topLevelWidgets());
        s_heard.clear();
    }

    void partsHaveNamesAndRoles_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("groups") << QStringLiteral("lstGroup") << int(QAccessible::List) << QStringLiteral("Profile groups");
        QTest::newRow("profiles") << QStringLiteral("lstItem") << int(QAccessible::List) << QStringLiteral("Profiles");
        QTest::newRow("search") << QStringLiteral("editSearch") << int(QAccessible::EditableText)
                                << QStringLiteral("Search profiles");
        QTest::newRow("clear") << QStringLiteral("btnCleanSearch") << int(QAccessible::Button)
                               << QStringLiteral("Clear search");
        QTest::newRow("groups up") << QStringLiteral("btnLstGroupUp") << int(QAccessible::Button)
                                   << QStringLiteral("Scroll the groups up");
        QTest::newRow("groups down") << QStringLiteral("btnLstGroupDown") << int(QAccessible::Button)
                                     << QStringLiteral("Scroll the groups down");
        QTest::newRow("profiles up") << QStringLiteral("btnLstItemUp") << int(QAccessible::Button)
                                     << QStringLiteral("Scroll the profiles up");
        QTest::newRow("profiles down") << QStringLiteral("btnLstItemDown") << int(QAccessible::Button)
                                       << QStringLiteral("Scroll the profiles down");
    }

    void partsHaveNamesAndRoles()
    {
        QFETCH(QString, objectName);
        QFETCH(int, role);
        QFETCH(QString, name);
        // The view has no model and is never shown, so names and roles must be in place as soon as
        // it is constructed.
        TzProfileView view;
        auto *widget = view.findChild<QWidget *>(objectName);
        QVERIFY(widget);
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(interface);
        QCOMPARE(int(interface->role()), role);
        QCOMPARE(interface->text(QAccessible::Name), name);
    }

    // A row reads as its name with the badges it shows, then its description.
    void rowsReadWithTheirBadges()
    {
        PickerFixture fixture;
        fixture.model->setCUDAShow(true);
        fixture.model->setATIShow(true);
        // Item 0 of the group is profile 100. Item 1, profile 101, keeps its defaults and so must
        // read as its bare name.
        TzProfileItem *gpu = fixture.video->item(0);
        gpu->videoCodecName = QStringLiteral("libx264");
        gpu->width = 1280;
        gpu->height = 720;
        auto *newGroup = fixture.addGroup(65, QStringLiteral("4K Ultra HD"));
        // The fixture flattens the tree at the end of its constructor, so a group added later
        // builds its own list.
        newGroup->buildDescendantItemList();

        TzProfileView view;
        view.setModel(fixture.model.get());
        // Opens on the Video group, so rows 0 and 1 of the profile list are profiles 100 and 101.
        view.resetForPopup(fixture.profileIndex(PickerFixture::VideoRow, 0));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *groups = view.findChild<QWidget *>(QStringLiteral("lstGroup"));
        auto *items = view.findChild<QWidget *>(QStringLiteral("lstItem"));

        QCOMPARE(cellText(items, 0, QAccessible::Name), QStringLiteral("MP4 (HD) Video, GPU (CUDA), GPU (ATI)"));
        QCOMPARE(cellText(items, 0, QAccessible::Description), QStringLiteral("MP4 (HD) Video description"));
        QCOMPARE(cellText(items, 1, QAccessible::Name), QStringLiteral("mp4 (hd) small"));
        QCOMPARE(cellText(groups, PickerFixture::VideoRow, QAccessible::Name), QStringLiteral("Video"));
        // The fixture has seven groups in rows 0 to 6; the added one makes eight, so groupCount()
        // - 1 is row 7.
        QCOMPARE(cellText(groups, fixture.root->groupCount() - 1, QAccessible::Name), QStringLiteral("4K Ultra HD, New"));
    }

    // Moving through the rows and picking one tells the reader where the
    // focus went.
    void movingAndPickingAreHeard()
    {
        if (!QAccessible::isActive())
            QSKIP("No accessibility bridge on this platform");
        PickerFixture fixture;
        TzProfileBox box;
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::VideoRow, 0));
        box.show();
        // Active, not just exposed: keyboard focus goes only to an active window.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.showPopup();
        auto *view = qobject_cast<TzProfileView *>(box.view());
        auto *items = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        QTRY_VERIFY(items->hasFocus());
        // Drops what opening the popup sent, so a match below can only come from the key.
        s_heard.clear();

        QTest::keyClick(items, Qt::Key_Down);
        // The popup opened on row 0, so one step down puts the focus on child 1.
        QVERIFY(heard(QAccessible::Focus, items, 1));
        QVERIFY(heard(QAccessible::SelectionAdd, items) || heard(QAccessible::Selection, items));

        s_heard.clear();
        QTest::keyClick(items, Qt::Key_Return);
        // The view's window is the popup, not the box; it may close only after further events are
        // handled, hence the retry.
        QTRY_VERIFY(!view->window()->isVisible());
        QVERIFY(heard(QAccessible::Focus, &box) || heard(QAccessible::ValueChanged, &box));
    }
};

QTEST_MAIN(tst_PickerAccessibility)
#include "tst_pickeraccessibility.moc"
