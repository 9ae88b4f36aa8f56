/*
 * Checks what the groups, the profiles and the item delegate draw, by painting into images and
 * finding out where certain colours landed. Every icon is a rectangle in its own strong colour, so
 * its place can be read from the pixels, while text is found as dark, nearly grey pixels on white.
 * Most tests call the node's paint method directly; the later ones go through the delegate, a
 * proxy model or a visible list. The zoom factor and the icon folder belong to the whole process,
 * so each test puts the zoom back when it ends.
 */
#include "profilefixture.h"

#include "tzprofileitemdelegate_p.h"

#include <UxResourceMgr>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ProfileFixture;

namespace {

// Each colour has to differ from the others, from white and from the text, because the areas are
// found by exact comparison. They are also strongly saturated, which keeps them out of the text
// search.
const QColor MoreColour(0, 200, 0);
const QColor CudaColour(200, 0, 0);
const QColor AtiColour(0, 0, 200);
const QColor BadgeColour(200, 0, 200);
const QColor IconColour(0, 200, 200);

// Where in an image the pixels of one colour lie.
QRect areaOf(const QImage &image, const QColor &colour)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Where the text went: dark pixels on the white background.
QRect textArea(const QImage &image, const QRect &within)
{
    QRect area;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // Darkness alone would not do: the green arrow has a grey value of 200 * 16 / 32 =
            // 100, which is below 128. Its full saturation rules it out, while black text and its
            // grey edges pass.
            if (qGray(image.pixel(x, y)) < 128 && image.pixelColor(x, y).saturation() < 60)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// A style whose item rows are wider than the platform's.
class WideItemStyle : public QProxyStyle
{
public:
    // Widens item rows and leaves the other content types as the base style computes them, so
    // swapping the style in changes the base delegate's width by a known cause.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem)
            result.rwidth() += 40;
        return result;
    }
};

// Fills in by hand what a view would normally provide. The application font matters most, because
// the expected widths are measured with the same one.
QStyleOptionViewItem rowOption(const QRect &rect)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.textElideMode = Qt::ElideRight;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.font = QApplication::font();
    return option;
}

// Paints one node without view or delegate. The invalid index shows that the drawing depends on
// the node and the option alone. The image is filled with white first, since a new QImage has
// undefined content and the text search relies on a light background.
QImage paintNode(const TzProfileModelItem *node, const QRect &row, const QSize &size = QSize(320, 80))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    node->paintItem(&painter, rowOption(row), QModelIndex());
    return image;
}

// Group names are drawn in bold, so their expected widths must be measured with this font and not
// with the normal one.
QFont boldFont()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

class tst_ProfilePainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_icons.isValid());
        UxResourceMgr::instance()->setProfileIconsPath(m_icons.path());
    }

    // The model is new for each test, but the icon folder is shared, so files written by one test
    // are still there for the next. The icons are loaded here at zoom 1.0, which cleanup() has
    // restored, and keep the pixel sizes given.
    void init()
    {
        m_model = new TzProfileModel(this);
        m_model->setMoreIcon(writeImage(m_icons.filePath(QStringLiteral("more.png")), 10, 16, MoreColour));
        m_model->setCUDAIcon(writeImage(m_icons.filePath(QStringLiteral("cuda.png")), 12, 8, CudaColour));
        m_model->setATIIcon(writeImage(m_icons.filePath(QStringLiteral("ati.png")), 14, 6, AtiColour));
    }

    void cleanup()
    {
        delete m_model;
        UxResourceMgr::setZoomDPI(1.0);
    }

    // Runs first: the new badge is loaded once per process.
    void newBadgeIsLoadedOnceItExists()
    {
        // Group 65 is the one that gets the badge. The first painting finds no badge file and
        // draws nothing, and that failure must not be remembered, because the second painting has
        // to pick up the file written in between.
        TzProfileGroup *group = addGroup(m_model, 65, QStringLiteral("4K"));
        const QRect row(0, 10, 300, 30);
        QVERIFY(areaOf(paintNode(group, row), BadgeColour).isNull());

        writeImage(m_icons.filePath(QStringLiteral("4knew.png")), 20, 9, BadgeColour);
        const QImage image = paintNode(group, row);
        const int textWidth = QFontMetrics(boldFont()).horizontalAdvance(QStringLiteral("4K"));
        // The badge starts two pixels behind the name, which itself starts at x = 10, and lines up
        // with the top edge of the row at y = 10.
        QCOMPARE(areaOf(image, BadgeColour), QRect(10 + textWidth + 2, 10, 20, 9));
    }

    // The expected values follow two rules. Without an icon the height is 20 for a group and 40
    // for a profile, times the zoom. With an icon it is the icon height plus a margin of 4 or 8,
    // and just the margin is scaled here: 32 + 4 * 1.25 = 37 and 48 + 8 * 1.25 = 58.
    void preferredHeight_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("iconHeight");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("expected");

        QTest::newRow("group without icon") << true << 0 << 1.0 << 20;
        QTest::newRow("group with 32 pixel icon") << true << 32 << 1.0 << 36;
        QTest::newRow("group with 32 pixel icon at 1.25") << true << 32 << 1.25 << 37;
        QTest::newRow("group without icon at 1.5") << true << 0 << 1.5 << 30;
        QTest::newRow("profile without icon") << false << 0 << 1.0 << 40;
        QTest::newRow("profile with 48 pixel icon") << false << 48 << 1.0 << 56;
        QTest::newRow("profile with 48 pixel icon at 1.25") << false << 48 << 1.25 << 58;
        QTest::newRow("profile without icon at 1.25") << false << 0 << 1.25 << 50;
    }

    void preferredHeight()
    {
        QFETCH(bool, group);
        QFETCH(int, iconHeight);
        QFETCH(double, zoom);
        const QString iconPath = iconHeight > 0
            ? writeImage(m_icons.filePath(QStringLiteral("h%1.png").arg(iconHeight)), iconHeight, iconHeight)
            : QString();
        TzProfileModelItem *node = nullptr;
        if (group) {
            node = addGroup(m_model, 5, QStringLiteral("Video"));
            node->setIcon(iconPath);
        } else {
            node = addProfile(m_model, 12, QStringLiteral("Phone"));
            node->setIconLarge(iconPath);
        }
        // The zoom is set after the icon was loaded, so the pixmap keeps its size on disk. Setting
        // it earlier would enlarge the icon too and give other heights.
        UxResourceMgr::setZoomDPI(zoom);
        QTEST(node->preferredHeight(QStyleOptionViewItem(), QModelIndex()), "expected");
        // Nodes report no width of their own; the delegate takes it from the base class.
        QCOMPARE(node->preferredWidth(QStyleOptionViewItem(), QModelIndex()), 0);
    }

    void groupRowLayout()
    {
        TzProfileGroup *plain = addGroup(m_model, 5, QStringLiteral("Video"));
        const QRect row(0, 20, 300, 36);
        QImage image = paintNode(plain, row, QSize(320, 80));
        // The name starts at x = 10 without icon; the more arrow sits at the
        // right edge, centred on the row.
        const QRect text = textArea(image, row);
        QVERIFY2(text.left() >= 10 && text.left() <= 12, qPrintable(QString::number(text.left())));
        // The row covers y = 20 to 55, so its middle is 75 / 2 = 37 in whole numbers, and half of
        // the 16-pixel arrow above that gives y = 29. The right edge is 299, as QRect counts
        // inclusively, which puts the arrow at x = 289.
        QCOMPARE(areaOf(image, MoreColour), QRect(299 - 10, (20 + 55) / 2 - 8, 10, 16));

        plain->setIcon(writeImage(m_icons.filePath(QStringLiteral("g32.png")), 32, 32, IconColour));
        image = paintNode(plain, row, QSize(320, 80));
        const QRect shifted = textArea(image, row);
        // The icon pushes the name to 10 + 32 = 42. The two spare pixels allow for the empty space
        // that a font leaves in front of its first letter.
        QVERIFY2(shifted.left() >= 42 && shifted.left() <= 44, qPrintable(QString::number(shifted.left())));
        QCOMPARE(plain->showIcon().size(), QSize(32, 32));
    }

    // Two independent conditions are crossed here: flag 1 takes room away from the name, and group
    // id 65 adds the badge. The row with both shows that the badge then follows the shortened
    // name.
    void newTextRoomAndBadge_data()
    {
        QTest::addColumn<int>("groupID");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("badge");

        QTest::newRow("3D group narrows its name") << 5 << 1 << true << false;
        QTest::newRow("group 65 keeps the full width") << 65 << 0 << false << true;
        QTest::newRow("3D group 65") << 65 << 1 << true << true;
        QTest::newRow("plain group") << 5 << 0 << false << false;
    }

    void newTextRoomAndBadge()
    {
        QFETCH(int, groupID);
        QFETCH(int, flags);
        QFETCH(bool, elided);
        writeImage(m_icons.filePath(QStringLiteral("4knew.png")), 20, 9, BadgeColour);
        const QString name = QStringLiteral("Ultra HD devices");
        TzProfileGroup *group = addGroup(m_model, groupID, name);
        group->setFlags(flags);

        // The name just fits its full rectangle: 10 on the left, the arrow on the right.
        const QFontMetrics bold(boldFont());
        const int nameWidth = bold.horizontalAdvance(name);
        // Ten pixels on the left, the name, ten for the arrow and two to spare. The name fits in
        // full, but any room taken away from it leads to an ellipsis.
        const QRect row(0, 0, 10 + nameWidth + 10 + 2, 30);
        const QImage image = paintNode(group, row);

        // The room set aside is the width of " New" in the bold font made two points smaller, so
        // the test has to measure with that same font. If the name were 120 wide and " New" 25,
        // 120 + 2 - 25 = 97 pixels would remain.
        QFont small = boldFont();
        small.setPointSize(small.pointSize() - 2);
        const int narrowedWidth = nameWidth + 2 - QFontMetrics(small).horizontalAdvance(QStringLiteral(" New"));
        const QString expectedText = elided ? bold.elidedText(name, Qt::ElideRight, narrowedWidth) : name;
        // Guards the test itself: with an unusual font the name might still fit the narrowed room,
        // and the checks below would then prove nothing.
        QCOMPARE(expectedText != name, elided);

        const QRect text = textArea(image, QRect(0, 0, row.width() - 10, 30));
        const int expectedRight = 10 + bold.horizontalAdvance(expectedText);
        // The last letter usually ends a little before its advance width, so the text may stop up
        // to five pixels short but may run just one pixel over.
        QVERIFY2(text.right() <= expectedRight + 1 && text.right() > expectedRight - 6,
                 qPrintable(QStringLiteral("%1 vs %2").arg(text.right()).arg(expectedRight)));
        const QRect badgeArea = areaOf(image, BadgeColour);
        QTEST(!badgeArea.isNull(), "badge");
        if (!badgeArea.isNull())
            QCOMPARE(badgeArea.topLeft(), QPoint(expectedRight + 2, 0));
    }

    void longNameIsElidedAndBadgeFollows()
    {
        writeImage(m_icons.filePath(QStringLiteral("4knew.png")), 20, 9, BadgeColour);
        const QString name = QStringLiteral("A very long group name that cannot fit at all");
        TzProfileGroup *group = addGroup(m_model, 65, name);
        const QRect row(0, 0, 150, 30);
        const QImage image = paintNode(group, row, QSize(260, 40));
        const QFontMetrics bold(boldFont());
        const QString elided = bold.elidedText(name, Qt::ElideRight, 150 - 10 - 10);
        // Makes sure that the name really is too long for the 130 pixels left between the margin
        // and the arrow. The badge must then follow the shortened text, not the full name.
        QVERIFY(elided.endsWith(QChar(0x2026)));
        QCOMPARE(areaOf(image, BadgeColour).left(), 10 + bold.horizontalAdvance(elided) + 2);
    }

    void profileBadges_data()
    {
        QTest::addColumn<bool>("cudaShow");
        QTest::addColumn<bool>("atiShow");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QRect>("cuda");
        QTest::addColumn<QRect>("ati");

        // Row 0..299 x 0..55: middle 27, name line centre 13.
        QTest::newRow("both badges") << true << true << "libx264" << QRect(299 - 12 - 14 - 2, 13 - 4, 12, 8)
                                     << QRect(299 - 14 - 2, 13 - 3, 14, 6);
        QTest::newRow("CUDA hidden") << false << true << "libx264" << QRect() << QRect(299 - 14 - 2, 10, 14, 6);
        QTest::newRow("ATI hidden") << true << false << "libx264" << QRect(299 - 12 - 2, 9, 12, 8) << QRect();
        QTest::newRow("codec without hardware support") << true << true << "mpeg4" << QRect() << QRect();
    }

    void profileBadges()
    {
        QFETCH(bool, cudaShow);
        QFETCH(bool, atiShow);
        QFETCH(QString, codec);
        m_model->setCUDAShow(cudaShow);
        m_model->setATIShow(atiShow);
        TzProfileItem *profile = addProfile(m_model, 12, QStringLiteral("Phone"));
        profile->videoCodecName = codec;
        profile->width = 1280;
        profile->height = 720;
        const QImage image = paintNode(profile, QRect(0, 0, 300, 56));
        QTEST(areaOf(image, CudaColour), "cuda");
        QTEST(areaOf(image, AtiColour), "ati");
    }

    void profileTextLines()
    {
        TzProfileItem *profile = addProfile(m_model, 12, QStringLiteral("Phone"));
        profile->setIconLarge(writeImage(m_icons.filePath(QStringLiteral("l48.png")), 48, 48, IconColour));
        profile->setNativeDescription(QStringLiteral("Small screens"));
        profile->videoCodecName = QStringLiteral("libx264");
        const QRect row(0, 0, 300, 56);
        const QImage image = paintNode(profile, row);
        // The search stops at x = 260, before the badges at 271 and 283, and the two halves of the
        // 56-pixel row are looked at separately. The text starts at 58, which is the 48-pixel icon
        // plus ten.
        const QRect name = textArea(image, QRect(0, 0, 260, 28));
        const QRect description = textArea(image, QRect(0, 28, 300, 28));
        QVERIFY(name.left() >= 58 && name.left() <= 60);
        QVERIFY(description.left() >= 58 && description.left() <= 60);
        QVERIFY(name.bottom() <= 27);
        QVERIFY(description.top() >= 27);
        QCOMPARE(profile->showIcon().size(), QSize(48, 48));

        // Without a description the lower half stays empty, while the badges remain because they
        // belong to the name line.
        profile->setNativeDescription(QString());
        const QImage noDescription = paintNode(profile, row);
        QVERIFY(textArea(noDescription, QRect(0, 29, 300, 27)).isNull());
        QVERIFY(!areaOf(noDescription, CudaColour).isNull());
        QVERIFY(!areaOf(noDescription, AtiColour).isNull());
    }

    void delegateSizeHint()
    {
        TzProfileGroup *video = addGroup(m_model, 5, QStringLiteral("Video"));
        TzProfileItem *phone = addProfile(m_model, 12, QStringLiteral("Phone"), video);
        phone->setIconLarge(writeImage(m_icons.filePath(QStringLiteral("l48.png")), 48, 48, IconColour));
        flattenTopLevel(m_model);
        UxResourceMgr::setZoomDPI(1.25);

        // The delegate gets indexes of the proxy but holds the source model, so it has to map them
        // back before it can find the node. Used directly, a proxy index would not lead to the
        // right profile.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(m_model);
        QAbstractItemModelTester tester(&proxy);
        const QModelIndex proxied = proxy.index(0, 0, proxy.index(0, 0));
        QVERIFY(proxied.isValid());

        TzProfileItemDelegate delegate;
        QStyledItemDelegate plain;
        const QStyleOptionViewItem option = rowOption(QRect(0, 0, 200, 10));
        // Until it has a model, the delegate answers exactly like the base class. An index without
        // a node falls back to the base height in the same way.
        QCOMPARE(delegate.sizeHint(option, proxied), plain.sizeHint(option, proxied));

        delegate.setModel(m_model);
        const QSize hint = delegate.sizeHint(option, proxied);
        // 48 + 8 * 1.25 = 58 for the profile with its icon, and 20 * 1.25 = 25 for the group
        // without one. The row height of 10 in the option plays no part.
        QCOMPARE(hint.height(), 58);
        QCOMPARE(hint.width(), plain.sizeHint(option, proxied).width());
        QCOMPARE(delegate.sizeHint(option, proxy.index(0, 0)).height(), 25);
        QCOMPARE(delegate.sizeHint(option, QModelIndex()).height(), plain.sizeHint(option, QModelIndex()).height());
    }

    // The delegate keeps each row's width; whatever changes the base
    // delegate's answer must change its answer too.
    void widthFollowsTheBaseDelegate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("font") << QStringLiteral("font");
        QTest::newRow("zoom") << QStringLiteral("zoom");
        QTest::newRow("language") << QStringLiteral("language");
        QTest::newRow("style") << QStringLiteral("style");
    }

    void widthFollowsTheBaseDelegate()
    {
        QFETCH(QString, change);
        TzProfileGroup *video = addGroup(m_model, 5, QStringLiteral("Video"));
        addProfile(m_model, 12, QStringLiteral("Phone"), video);
        flattenTopLevel(m_model);
        video->setIcon(writeImage(m_icons.filePath(QStringLiteral("s16.png")), 16, 16, IconColour));

        QListView list;
        TzProfileItemDelegate delegate;
        delegate.setModel(m_model);
        QStyledItemDelegate plain;
        const QModelIndex group = m_model->groupModelIndex(video);
        const QModelIndex profile = m_model->index(0, 0, group);
        // Built anew for each question, because the list's font may have changed in the meantime.
        // The widget has to be set, since the base delegate reaches the list's style through it.
        const auto optionOf = [&list] {
            QStyleOptionViewItem option = rowOption(QRect(0, 0, 200, 10));
            option.font = list.font();
            option.widget = &list;
            option.decorationSize = QSize(16, 16);
            return option;
        };
        const auto widthsAgree = [&] {
            const QStyleOptionViewItem option = optionOf();
            return delegate.sizeHint(option, group).width() == plain.sizeHint(option, group).width()
                   && delegate.sizeHint(option, profile).width() == plain.sizeHint(option, profile).width();
        };
        // This first comparison also fills the kept widths. Without it the change below would meet
        // an empty store, and an outdated width could not show up.
        QVERIFY(widthsAgree());
        const int before = delegate.sizeHint(optionOf(), profile).width();

        TableTranslator translator;
        std::unique_ptr<QStyle> style;
        if (change == QLatin1String("font")) {
            QFont font = list.font();
            font.setPointSize(font.pointSize() * 2);
            list.setFont(font);
        } else if (change == QLatin1String("zoom")) {
            // A new zoom comes with icons loaded at it.
            UxResourceMgr::setZoomDPI(2.0);
            video->setIcon(m_icons.filePath(QStringLiteral("s16.png")));
        } else if (change == QLatin1String("language")) {
            translator.table.insert("Phone", QStringLiteral("Mobiltelefon mit langem Namen"));
            QCoreApplication::installTranslator(&translator);
        } else {
            style.reset(new WideItemStyle);
            list.setStyle(style.get());
        }
        const bool agree = widthsAgree();
        const int after = delegate.sizeHint(optionOf(), profile).width();
        // Undone before the checks, since a failing QVERIFY leaves the function at once. The list
        // does not own its style, and the style is destroyed before the list because it was
        // declared later, so the list has to let go of it here.
        QCoreApplication::removeTranslator(&translator);
        list.setStyle(nullptr);
        QVERIFY(agree);
        // Proves that the change made a difference to the base delegate at all. Zoom is left out
        // because it affects the group's icon, while the width measured here is that of the
        // profile, which has none.
        if (change != QLatin1String("zoom"))
            QVERIFY(after != before);
    }

    void delegatePaintsOnlyKnownNodes()
    {
        TzProfileGroup *video = addGroup(m_model, 5, QStringLiteral("Video"));
        flattenTopLevel(m_model);
        TzProfileItemDelegate delegate;
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        const QImage blank = image;
        {
            // The inner block ends the painting before the image is compared. The blank copy
            // shares its pixels with the image until something is drawn, so it keeps the white
            // state.
            QPainter painter(&image);
            delegate.paint(&painter, rowOption(QRect(0, 0, 200, 40)), m_model->groupModelIndex(video));
        }
        QCOMPARE(image, blank);

        // An index whose group is gone resolves to nothing.
        delegate.setModel(m_model);
        const QModelIndex stale = m_model->index(0, 0);
        // The index still carries group id 5 in its internal id, and no group answers to that once
        // the group is renumbered. The delegate must then draw nothing instead of using an
        // outdated node.
        video->setGroupID(6);
        {
            QPainter painter(&image);
            delegate.paint(&painter, rowOption(QRect(0, 0, 200, 40)), stale);
        }
        QCOMPARE(image, blank);
    }

    void listRowsAtZoom()
    {
        // Set before the icons are loaded, unlike in the height tests above, so the 32-pixel file
        // becomes 40 pixels. The row is then 40 + 8 * 1.25 = 50 high, the same as the second row
        // without icon at 40 * 1.25.
        UxResourceMgr::setZoomDPI(1.25);
        TzProfileGroup *video = addGroup(m_model, 5, QStringLiteral("Video"));
        TzProfileItem *phone = addProfile(m_model, 12, QStringLiteral("Phone"), video);
        // 32 pixels on disk, 40 once zoomed.
        phone->setIconLarge(writeImage(m_icons.filePath(QStringLiteral("l32.png")), 32, 32, IconColour));
        phone->setNativeDescription(QStringLiteral("Small screens"));
        addProfile(m_model, 13, QStringLiteral("Tablet"), video);
        flattenTopLevel(m_model);

        QListView view;
        // The view does not take ownership through setItemDelegate(). As a child declared after
        // its parent, the delegate is destroyed first and removes itself, so it is not deleted
        // twice.
        TzProfileItemDelegate delegate(&view);
        delegate.setModel(m_model);
        view.setItemDelegate(&delegate);
        view.setModel(m_model);
        // Has to follow setModel(), which resets the root to the top level. From here on the list
        // shows the profiles of "Video" as its rows.
        view.setRootIndex(m_model->groupModelIndex(video));
        view.resize(300, 200);
        const QModelIndex first = m_model->index(0, 0, view.rootIndex());
        const QModelIndex second = m_model->index(1, 0, view.rootIndex());
        view.selectionModel()->select(second, QItemSelectionModel::Select);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QCOMPARE(view.visualRect(first).height(), 10 + 40);
        QCOMPARE(view.visualRect(second).height(), 50);
        // The viewport is grabbed rather than the whole view, because visualRect() gives positions
        // relative to the viewport and both must share one origin.
        const QImage grabbed = view.viewport()->grab().toImage();
        const QRect icon = areaOf(grabbed, IconColour);
        QCOMPARE(icon.size(), QSize(40, 40));
        QVERIFY(view.visualRect(first).contains(icon));
        QVERIFY(!textArea(grabbed, view.visualRect(first)).isNull());
        // A selected row keeps the normal text colour on the highlight.
        QVERIFY(!textArea(grabbed, view.visualRect(second)).isNull());
    }

private:
    // Removed from disk when the test object goes. It serves as the process-wide icon folder as
    // well, which is why a badge file written here is found by the painting code.
    QTemporaryDir m_icons;
    TzProfileModel *m_model = nullptr;
};

QTEST_MAIN(tst_ProfilePainting)
#include "tst_profilepainting.moc"
