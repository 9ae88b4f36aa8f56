/*
 * Opens the popup, grabs it as one picture and checks where the delegates paint: icons, names,
 * descriptions and badges of a profile row, then icon and name of a group row. Solid icon colours
 * are compared at computed centres, while text is recognised by counting dark, hueless pixels in
 * the area it belongs to. Both zoom levels run the same steps with different expected row heights.
 * The zoom is set before the fixture is built and reset after each test, because it is shared by
 * the whole process.
 */
#include "pickerfixture.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"

#include <TzProfileBox>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QTest>

namespace {
// Antialiased text in the list's text colour: dark and without hue, unlike
// the coloured icons and badges.
bool isTextPixel(const QColor &color)
{
    // A grey such as (60, 60, 60) passes. The icon colours fail on brightness alone: (0, 160, 0)
    // on its green, (0, 0, 255) on its blue.
    return color.red() < 110 && color.green() < 110 && color.blue() < 110
        && qAbs(color.red() - color.green()) < 40 && qAbs(color.green() - color.blue()) < 40;
}

int textPixelsIn(const QImage &image, const QRect &rect)
{
    int count = 0;
    // Keeps the loops inside the picture. A rectangle wholly outside becomes empty and gives 0.
    const QRect clipped = rect.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += isTextPixel(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}
} // namespace

class tst_PickerRendering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        qDeleteAll(QApplication::topLevelWidgets());
        UxResourceMgr::setZoomDPI(1.0);
    }

    void rowsPaintInTheirRectangles_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("profileRowHeight");
        QTest::addColumn<int>("groupRowHeight");
        // At zoom 1.0 a row is its icon plus padding: 48 + 8 = 56 for profiles, 32 + 4 = 36 for
        // groups. The padding grows with the zoom as well, so 1.5 gives 84 and 54.
        QTest::newRow("zoom 1.0") << 1.0 << 56 << 36;
        QTest::newRow("zoom 1.5") << 1.5 << 84 << 54;
    }

    void rowsPaintInTheirRectangles()
    {
        QFETCH(double, zoom);
        QFETCH(int, profileRowHeight);
        QFETCH(int, groupRowHeight);
        UxResourceMgr::setZoomDPI(zoom);
        PickerFixture fixture;
        // Profile 100 wants both hardware badges, 101 none.
        TzProfileItem *badged = fixture.model->profileByID(100);
        badged->videoCodecName = QStringLiteral("libx264");
        badged->width = 1280;
        badged->height = 720;
        // Gives row 1 a codec that earns no badge, so the same spot one row lower can serve as the
        // counter-check.
        fixture.model->profileByID(101)->videoCodecName = QStringLiteral("mpeg4");

        TzProfileBox box;
        // Selects row 1 and leaves row 0 unselected, since the selection would tint the icon
        // compared below.
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::VideoRow, 1));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        auto *view = qobject_cast<TzProfileView *>(box.view());
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        auto *items = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        auto *groups = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstGroup"));
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // With a ratio of 1 logical coordinates can index the picture directly, which the rest of
        // the test relies on.
        QCOMPARE(image.devicePixelRatio(), 1.0);

        // Profile row: large icon, name line with badges, description line.
        const int iconSide = badged->iconLarge().width();
        QCOMPARE(iconSide, int(48 * zoom));
        QRect row = items->visualRect(items->model()->index(0, 0));
        QCOMPARE(row.height(), profileRowHeight);
        QCOMPARE(items->visualRect(items->model()->index(1, 0)).height(), profileRowHeight);
        // From viewport coordinates to those of the view, which is what was grabbed.
        row.moveTopLeft(items->viewport()->mapTo(view, row.topLeft()));
        const int middle = (row.top() + row.bottom()) / 2;
        // Text starts 10 px right of the icon at either zoom: 58 px from the row's left edge at
        // zoom 1.0, 82 px at 1.5.
        const int textLeft = row.left() + iconSide + 10;
        const QPixmap cuda = fixture.model->cudaIcon();
        const QPixmap ati = fixture.model->atiIcon();

        QCOMPARE(image.pixelColor(row.left() + iconSide / 2, (row.top() + row.bottom()) / 2),
                 PickerFixture::profileIconColor());
        // Ends 4 px short of the two badges' widths, so that only the name is counted.
        const QRect nameRect(QPoint(textLeft, row.top()), QPoint(row.right() - cuda.width() - ati.width() - 4, middle));
        const QRect descriptionRect(QPoint(textLeft, middle + 1), row.bottomRight());
        QVERIFY(textPixelsIn(image, nameRect) > 20);
        QVERIFY(textPixelsIn(image, descriptionRect) > 20);
        // The icon and the gap after it must hold no text pixel at all, which catches text that
        // starts too far left.
        QCOMPARE(textPixelsIn(image, QRect(QPoint(row.left(), row.top()), QPoint(textLeft - 1, row.bottom()))), 0);

        // A 56 px row with its top at 0 has its bottom at 55, its middle at 27 and its badge line
        // at 13.
        const int badgeLine = (row.top() + middle) / 2;
        // The vertical part is the badge's top plus half its height; the two halves cancel out, so
        // the sample lies on the badge line itself.
        const QPoint atiCentre(row.right() - ati.width() - 2 + ati.width() / 2, badgeLine - ati.height() / 2 + ati.height() / 2);
        const QPoint cudaCentre(row.right() - cuda.width() - ati.width() - 2 + cuda.width() / 2,
                                badgeLine - cuda.height() / 2 + cuda.height() / 2);
        QCOMPARE(image.pixelColor(atiCentre), PickerFixture::atiColor());
        QCOMPARE(image.pixelColor(cudaCentre), PickerFixture::cudaColor());
        // The row without badges leaves that place to its background.
        QVERIFY(image.pixelColor(atiCentre + QPoint(0, profileRowHeight)) != PickerFixture::atiColor());

        // Group row (not the selected one, whose icon the style tints): small icon, bold name.
        const QModelIndex clips = fixture.groupIndex(PickerFixture::ClipsRow);
        // Clips is a top-level group and the box opened on Video, so this row is shown but not
        // selected.
        QRect groupRow = groups->visualRect(clips);
        QCOMPARE(groupRow.height(), groupRowHeight);
        groupRow.moveTopLeft(groups->viewport()->mapTo(view, groupRow.topLeft()));
        const int groupIcon = fixture.clips->icon().width();
        // 32 px at zoom 1.0, 48 px at 1.5; the text area below again starts 10 px after it.
        QCOMPARE(groupIcon, int(32 * zoom));
        QCOMPARE(image.pixelColor(groupRow.left() + groupIcon / 2, (groupRow.top() + groupRow.bottom()) / 2),
                 PickerFixture::groupIconColor());
        QVERIFY(textPixelsIn(image, QRect(QPoint(groupRow.left() + groupIcon + 10, groupRow.top()),
                                          groupRow.bottomRight()))
                > 10);
    }
};

QTEST_MAIN(tst_PickerRendering)
#include "tst_pickerrendering.moc"
