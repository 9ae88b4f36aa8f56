/*
 * Sets a dark palette for the whole application and measures the contrast of what the picker then
 * draws. The helpers turn two colours into a contrast ratio and find the best ratio within an area
 * of a grabbed image. The single test grabs the profile list, the group list and the search field
 * separately, so each area is given in that widget's own coordinates and scaled by the device
 * pixel ratio. Text is judged by its ratio; the badge and the "New" mark are judged by finding
 * their exact colour.
 */
#include "pickerfixture.h"
#include "tzprofileview_p.h"
#include "uxautoscrolllistview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSortFilterProxyModel>
#include <QStyleFactory>
#include <QTest>

#include <cmath>

namespace {

// Relative luminance, from 0 for black to 1 for white: each channel is made linear first, then
// weighted, with weights that add up to 1. Green counts most, so equal steps in red or blue change
// the result less.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any pixel of the area has against the area's
// background, taken at the area's right edge, beyond the short names.
double textContrast(const QImage &image, const QRect &area)
{
    const QColor background = image.pixelColor(area.right(), area.center().y());
    // 1.0 is the ratio of a colour with itself, so an area of one flat colour returns exactly
    // that. The area is not clipped; callers must keep it inside the image.
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(background, image.pixelColor(x, y)));
    }
    return best;
}

// Setting a colour by role alone covers the active, inactive and disabled groups, so the measured
// colours do not depend on whether the window is active.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    palette.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    return palette;
}

} // namespace

// With a dark palette every text and mark of the picker stays readable:
// contrast is measured on what the picker drew.
class tst_PickerThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fusion paints from the palette, whereas a native style may ignore parts of it. The
        // palette follows the style because a change of style can bring a palette of its own.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }

    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    void rowsBadgesAndHintAreReadable()
    {
        PickerFixture fixture;
        fixture.model->setCUDAShow(true);
        // Profile 101, row 1 of the list. Row 0 will be the selected row and row 2 the plain one,
        // so each of the three checks has its own row.
        TzProfileItem *gpu = fixture.video->item(1);
        gpu->videoCodecName = QStringLiteral("libx264");
        auto *newGroup = fixture.addGroup(65, QStringLiteral("4K Ultra HD"));
        newGroup->buildDescendantItemList();
        const QColor newColour(255, 140, 0);
        // Supplies the picture of the "New" mark in a colour nothing else here uses. The icons
        // folder is pointed at it before the view is shown.
        fixture.writeIcon(QStringLiteral("4knew.png"), QSize(20, 10), newColour);
        UxResourceMgr::instance()->setProfileIconsPath(fixture.dir.path());

        TzProfileView view;
        view.setModel(fixture.model.get());
        view.resetForPopup(fixture.profileIndex(PickerFixture::VideoRow, 0));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *groups = view.findChild<UxAutoScrollListView *>(QStringLiteral("lstGroup"));
        auto *items = view.findChild<UxAutoScrollListView *>(QStringLiteral("lstItem"));
        auto *search = view.findChild<QLineEdit *>(QStringLiteral("editSearch"));
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(items->model());

        // The viewport alone is grabbed, so the rectangles from visualRect() fit after scaling,
        // without mapping.
        const QImage profiles = items->viewport()->grab().toImage();
        const qreal ratio = profiles.devicePixelRatio();
        const auto nameLine = [&](const QRect &row) {
            // The name's half of the row, right of the icon, clear of the badges.
            return QRect(QPoint(58, row.top()) * ratio, QPoint(row.right() - 40, row.center().y()) * ratio);
        };
        const QRect selected = items->visualRect(proxy->index(0, 0));
        const QRect plain = items->visualRect(proxy->index(2, 0));
        // Makes sure row 0 really is drawn on the highlight; otherwise the check for the selection
        // would measure the base colour.
        QVERIFY(items->selectionModel()->isSelected(proxy->index(0, 0)));
        // Body text on the base: the full ratio for normal text.
        QVERIFY2(textContrast(profiles, nameLine(plain)) >= 4.5, "profile name on the base");
        // The selection keeps the normal text colour: bold names on the
        // highlight keep the ratio for large text.
        QVERIFY2(textContrast(profiles, nameLine(selected)) >= 3.0, "profile name on the highlight");
        const QRect badgeRow = items->visualRect(proxy->index(1, 0));
        // The right end of the name line, 30 px wide, is searched for one exact match, so the
        // badge's precise position does not matter here.
        const QImage badgeArea = profiles.copy(QRect(QPoint(badgeRow.right() - 30, badgeRow.top()) * ratio,
                                                     QPoint(badgeRow.right(), badgeRow.center().y()) * ratio));
        bool cudaShown = false;
        // The flag stands in both loop conditions, so the first match ends the whole search.
        for (int y = 0; y < badgeArea.height() && !cudaShown; ++y)
            for (int x = 0; x < badgeArea.width() && !cudaShown; ++x)
                cudaShown = badgeArea.pixelColor(x, y) == PickerFixture::cudaColor();
        QVERIFY2(cudaShown, "the GPU badge keeps its own colours");

        const QImage groupImage = groups->viewport()->grab().toImage();
        const QRect groupRow = groups->visualRect(fixture.groupIndex(PickerFixture::ClipsRow));
        // 42 is the 32 px group icon plus a 10 px gap. Clips is not the selected group, so its
        // name is measured on the base.
        QVERIFY2(textContrast(groupImage, QRect(QPoint(42, groupRow.top()) * ratio, groupRow.bottomRight() * ratio))
                     >= 4.5,
                 "group name");
        // The row is looked up by the group itself, so the check does not depend on where the
        // added group landed.
        const QRect newRow = groups->visualRect(fixture.model->groupModelIndex(newGroup));
        bool newShown = false;
        for (int y = newRow.top() * ratio; y <= newRow.bottom() * ratio && !newShown; ++y)
            for (int x = 0; x < groupImage.width() && !newShown; ++x)
                newShown = groupImage.pixelColor(x, y) == newColour;
        QVERIFY2(newShown, "the \"New\" mark keeps its own colours");

        QLabel *hint = search->findChild<QLabel *>();
        QVERIFY(hint->isVisible());
        const QImage field = search->grab().toImage();
        // The hint is a label inside the search field, so its geometry already uses the
        // coordinates of the grabbed field.
        const QRect hintArea(hint->geometry().topLeft() * ratio, hint->geometry().bottomRight() * ratio);
        // Shrinking the area by 2 px at the sides and 4 px above and below keeps the field's
        // border from being taken for text.
        QVERIFY2(textContrast(field, hintArea.adjusted(2, 4, -2, -4)) >= 3.0, "search hint");
    }
};

QTEST_MAIN(tst_PickerThemes)
#include "tst_pickerthemes.moc"
