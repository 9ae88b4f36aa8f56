/*
 * Tests a list view that scrolls by itself or by page and reports when it can scroll up or down,
 * and the arrow button that goes with such a list. Most tests fill a string list model, show the
 * view and wait until the window is exposed, because scroll ranges and row rectangles depend on
 * the layout. Signals are collected as short words in one list, so a single comparison checks both
 * what was reported and in which order.
 */
#include <UxAutoScrollListView>
#include <UxResourceMgr>
#include <UxScrollButton>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

namespace {
QStringList rowNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Row %1").arg(i);
    return names;
}

// Rows of dark pixels of the upper and the lower half of an image.
QPair<int, int> darkPixelsByHalf(const QImage &image)
{
    // Gray values below 128 count as dark. With an odd height the middle row falls into the lower
    // half: of 5 rows, 0 and 1 are upper, 2 to 4 lower.
    QPair<int, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                (y < image.height() / 2 ? counts.first : counts.second) += 1;
        }
    }
    return counts;
}
} // namespace

class tst_UxAutoScrollListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        UxResourceMgr::setZoomDPI(1.0);
        // Views on a test's stack are already gone when this runs; it deletes top-level widgets
        // that a test left on the heap.
        qDeleteAll(QApplication::topLevelWidgets());
    }

    void reportsWhenItCanScroll_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        // A list starts at the top, so only the way down is reported at first; a list that fits
        // reports nothing.
        QTest::newRow("long list") << 200 << QStringLiteral("down(1)");
        QTest::newRow("short list") << 2 << QString();
    }

    void reportsWhenItCanScroll()
    {
        QFETCH(int, rows);
        QFETCH(QString, expected);
        QStringListModel model(rowNames(rows));
        UxAutoScrollListView list;
        QVERIFY(!list.canScrollUp());
        QVERIFY(!list.canScrollDown());
        QStringList reports;
        // Connected before the model is set and the list shown, so that the first report is not
        // missed.
        connect(&list, &UxAutoScrollListView::needAutoScrollUp, &list,
                [&](bool can) { reports << QStringLiteral("up(%1)").arg(int(can)); });
        connect(&list, &UxAutoScrollListView::needAutoScrollDown, &list,
                [&](bool can) { reports << QStringLiteral("down(%1)").arg(int(can)); });
        list.setModel(&model);
        list.resize(120, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_COMPARE(reports.join(QLatin1Char(' ')), expected);
        if (expected.isEmpty())
            return;

        QScrollBar *bar = list.verticalScrollBar();
        list.on_btnPageDown_clicked();
        // Paging starts at value 0, so one page down lands exactly on the page step.
        QCOMPARE(bar->value(), bar->pageStep());
        bar->setValue(bar->maximum());
        list.on_btnPageUp_clicked();
        QCOMPARE(bar->value(), bar->maximum() - bar->pageStep());
        bar->setValue(0);
        // Only changes are reported. Page down leaves the top: up(1). The jump to the maximum ends
        // the way down: down(0). Page up opens it again: down(1). Value 0 ends the way up: up(0).
        // The leading down(1) is from showing the list.
        QCOMPARE(reports.join(QLatin1Char(' ')), QStringLiteral("down(1) up(1) down(0) down(1) up(0)"));
    }

    void autoScrollRunsUntilStoppedOrAtTheEnd()
    {
        QStringListModel model(rowNames(20));
        UxAutoScrollListView list;
        list.setModel(&model);
        list.resize(120, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar *bar = list.verticalScrollBar();
        // The range stays 0 until the rows are laid out; scrolling started before that would have
        // nowhere to go.
        QTRY_VERIFY(bar->maximum() > 0);

        list.autoScrollDown(true);
        QTRY_VERIFY(bar->value() > 0);
        // Stopping the other direction leaves this one running.
        list.autoScrollUp(false);
        // Nobody stops this scroll, so it has to run on to the last position.
        QTRY_COMPARE(bar->value(), bar->maximum());

        list.autoScrollUp(true);
        QTRY_VERIFY(bar->value() < bar->maximum());
        list.autoScrollUp(false);
        const int stopped = bar->value();
        // Gives a scroll that is still running time to move the bar; after a real stop the value
        // stays the same.
        QTest::qWait(60);
        QCOMPARE(bar->value(), stopped);
    }

    void keysReportAndPick_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left") << int(Qt::Key_Left) << QStringLiteral("left");
        QTest::newRow("right") << int(Qt::Key_Right) << QStringLiteral("right");
        // Return, Enter and Space pick the current row, which the test sets to 2, as if it had
        // been clicked.
        QTest::newRow("return") << int(Qt::Key_Return) << QStringLiteral("clicked(2)");
        QTest::newRow("enter") << int(Qt::Key_Enter) << QStringLiteral("clicked(2)");
        QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral("clicked(2)");
        // Down is left to normal list navigation: no signal is seen, but the current row goes from
        // 2 to 3.
        QTest::newRow("down moves") << int(Qt::Key_Down) << QString();
    }

    void keysReportAndPick()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        QStringListModel model(rowNames(5));
        UxAutoScrollListView list;
        list.setModel(&model);
        list.setCurrentIndex(model.index(2, 0));
        QStringList seen;
        connect(&list, &UxAutoScrollListView::cursorMoveLeft, &list, [&] { seen << QStringLiteral("left"); });
        connect(&list, &UxAutoScrollListView::cursorMoveRight, &list, [&] { seen << QStringLiteral("right"); });
        connect(&list, &QAbstractItemView::clicked, &list,
                [&](const QModelIndex &index) { seen << QStringLiteral("clicked(%1)").arg(index.row()); });

        QTest::keyClick(&list, Qt::Key(key));
        QCOMPARE(seen.join(QLatin1Char(' ')), expected);
        QCOMPARE(list.currentIndex().row(), key == Qt::Key_Down ? 3 : 2);
    }

    void pointerEnteringRowIsReported()
    {
        QStringListModel model(rowNames(5));
        UxAutoScrollListView list;
        list.setModel(&model);
        // Without mouse tracking the view gets move events only while a button is held, and
        // entering a row would go unnoticed.
        list.setMouseTracking(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy entered(&list, &UxAutoScrollListView::enteredSignal);
        QTest::mouseMove(list.viewport(), list.visualRect(model.index(3, 0)).center());
        QTRY_COMPARE(entered.count(), 1);
        QCOMPARE(entered.at(0).at(0).value<QModelIndex>(), model.index(3, 0));
    }

    void longRowsStayInsideTheList()
    {
        QStringListModel model({QStringLiteral("short"), QString(200, QLatin1Char('W'))});
        UxAutoScrollListView list;
        list.setModel(&model);
        list.resize(120, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // QRect::right() is left plus width minus 1, so a row filling the viewport ends at width -
        // 1. The 200 letters of the second row must not widen it.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(list.visualRect(model.index(row, 0)).right(), list.viewport()->width() - 1);
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        // Scrolling to the overlong row must not shift the list sideways either.
        list.scrollTo(model.index(1, 0));
        QCOMPARE(list.horizontalScrollBar()->value(), 0);
    }

    void scrollButtonPaintsItsDirection()
    {
        UxResourceMgr::setZoomDPI(1.5);
        UxScrollButton button;
        // 36 x 21 is 24 x 14 times the zoom of 1.5 set above.
        QCOMPARE(button.sizeHint(), QSize(36, 21));
        button.resize(60, 30);
        // Up is the direction of a new button, so the first picture needs no setter call.
        QCOMPARE(button.arrowDirection(), UxScrollButton::ArrowUp);
        const QPair<int, int> up = darkPixelsByHalf(button.grab().toImage());
        button.setArrowDirection(UxScrollButton::ArrowDown);
        const QPair<int, int> down = darkPixelsByHalf(button.grab().toImage());
        // An arrow is widest at its base.
        QVERIFY(up.second > up.first);
        // Pointing down, the base lies in the upper half, so the comparison turns round.
        QVERIFY(down.first > down.second);
    }
};

QTEST_MAIN(tst_UxAutoScrollListView)
#include "tst_uxautoscrolllistview.moc"
