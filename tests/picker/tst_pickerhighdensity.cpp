/*
 * Checks at zoom 1.0 and 1.5 that icons and badges take their pixels from the dense files and keep
 * their logical size on screen. One profile's large icon and both badges are replaced by pairs of
 * images in different colours. The sizes of the loaded pixmaps are compared first; then the popup
 * is opened and grabbed, and single pixels are sampled at places worked out from the row's
 * rectangle. The zoom must be set before the fixture is built, and is put back to 1.0 after each
 * test.
 */
#include "pickerfixture.h"
#include "tzprofilepixmap_p.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"

#include <TzProfileBox>

#include <QApplication>
#include <QTest>

// Runs on a screen of device pixel ratio 2 (see CMakeLists.txt). Every icon
// has an "@2x" sibling of another colour, so a colour tells which file gave
// the pixels: the 1x colour on screen would be a 1x pixmap blown up.
namespace {
const QColor denseProfileColor(0, 100, 0);
const QColor denseCudaColor(160, 0, 0);
const QColor denseAtiColor(160, 0, 160);

QString writeWithDenseSibling(PickerFixture &fixture, const QString &name, const QSize &size, const QColor &normal,
                              const QColor &dense)
{
    fixture.writeIcon(name + QStringLiteral("@2x.png"), size * 2, dense);
    return fixture.writeIcon(name + QStringLiteral(".png"), size, normal);
}
} // namespace

class tst_PickerHighDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here stops the whole run, as the sampling below multiplies by a fixed 2.
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void cleanup()
    {
        UxResourceMgr::setZoomDPI(1.0);
        qDeleteAll(QApplication::topLevelWidgets());
    }

    void iconsAndBadgesUseTheScreensPixels_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1.0") << 1.0;
        QTest::newRow("zoom 1.5") << 1.5;
    }

    void iconsAndBadgesUseTheScreensPixels()
    {
        QFETCH(double, zoom);
        UxResourceMgr::setZoomDPI(zoom);
        PickerFixture fixture;
        TzProfileItem *badged = fixture.model->profileByID(100);
        badged->videoCodecName = QStringLiteral("libx264");
        badged->width = 1280;
        badged->height = 720;
        badged->setIconLarge(writeWithDenseSibling(fixture, QStringLiteral("dense"), QSize(48, 48),
                                                   PickerFixture::profileIconColor(), denseProfileColor));
        fixture.model->setCUDAIcon(writeWithDenseSibling(fixture, QStringLiteral("cuda2"), QSize(16, 12),
                                                         PickerFixture::cudaColor(), denseCudaColor));
        fixture.model->setATIIcon(writeWithDenseSibling(fixture, QStringLiteral("ati2"), QSize(14, 10),
                                                        PickerFixture::atiColor(), denseAtiColor));

        // The zoom sizes the icon on screen; the screen's ratio its pixels.
        const QPixmap icon = badged->iconLarge();
        // At zoom 1.5 this is 72, so the pixmap must hold 144 x 144 pixels and still count as 72 x
        // 72 on screen.
        const int side = int(48 * zoom);
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(tzLogicalSize(icon), QSize(side, side));
        QCOMPARE(icon.size(), QSize(2 * side, 2 * side));
        const QPixmap cuda = fixture.model->cudaIcon();
        const QPixmap ati = fixture.model->atiIcon();
        QCOMPARE(cuda.devicePixelRatio(), 2.0);
        // Unlike the icon, the badges do not follow the zoom: the same sizes are expected in both
        // data rows.
        QCOMPARE(tzLogicalSize(cuda), QSize(16, 12));
        QCOMPARE(tzLogicalSize(ati), QSize(14, 10));

        TzProfileBox box;
        // Starts on row 1, so that row 0, the one sampled, is not selected and its icon is not
        // tinted.
        box.setProfileModel(fixture.model.get(), fixture.profileIndex(PickerFixture::VideoRow, 1));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        auto *view = qobject_cast<TzProfileView *>(box.view());
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        auto *items = view->findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // The grabbed image is addressed in device pixels while the layout is logical: the logical
        // point (10, 20) is read at (20, 40).
        const auto pixelAt = [&image](const QPoint &logical) { return image.pixelColor(logical * 2); };

        QRect row = items->visualRect(items->model()->index(0, 0));
        // visualRect() answers in viewport coordinates, but the picture is of the whole view.
        // Moving the corner keeps the row's size.
        row.moveTopLeft(items->viewport()->mapTo(view, row.topLeft()));
        const int middle = (row.top() + row.bottom()) / 2;
        QCOMPARE(pixelAt(QPoint(row.left() + side / 2, middle)), denseProfileColor);
        // Drawn at its logical size: the gap before the name stays clear.
        QVERIFY(pixelAt(QPoint(row.left() + side + 5, middle)) != denseProfileColor);

        const QSize cudaSize = tzLogicalSize(cuda);
        const QSize atiSize = tzLogicalSize(ati);
        // Badges sit on the name line, in the upper half of the row, so their centre is halfway
        // between the row's top and its middle.
        const int badgeLine = (row.top() + middle) / 2;
        // Badges are packed from the right with a margin of 2. For a row ending at x = 299, the
        // ATI centre is 299 - 14 - 2 + 7 = 290 and the CUDA centre 299 - 16 - 14 - 2 + 8 = 275.
        const QPoint atiCentre(row.right() - atiSize.width() - 2 + atiSize.width() / 2, badgeLine);
        const QPoint cudaCentre(row.right() - cudaSize.width() - atiSize.width() - 2 + cudaSize.width() / 2, badgeLine);
        QCOMPARE(pixelAt(atiCentre), denseAtiColor);
        QCOMPARE(pixelAt(cudaCentre), denseCudaColor);
    }
};

QTEST_MAIN(tst_PickerHighDensity)
#include "tst_pickerhighdensity.moc"
