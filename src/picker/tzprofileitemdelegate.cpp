/*
 * Draws and measures picker rows for two kinds of node, groups and profiles. paint and sizeHint
 * turn a view index into its node through nodeOf, while nameWidth is handed the node. Both
 * measuring calls share one width cache, kept by widget and then by node, which cachedWidths
 * checks for staleness before handing out an entry. setModel has to come first: until then paint
 * draws nothing and sizeHint falls back to the base class.
 */
#include "tzprofileitemdelegate_p.h"

#include "tzprofilebadges_p.h"
#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodelitem.h"
#include "tzprofilepixmap_p.h"
#include "uxresourcemgr.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {
constexpr int Flag3D = 0x1;

// The WCAG luminance, 0 for black and 1 for white. Each sRGB channel is made linear before
// weighting, since the stored values are not proportional to light.
double relativeLuminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    // Sorting the two luminances makes the argument order irrelevant. Equal colours give 1, black
    // and white give 1.05 / 0.05 = 21.
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Selected rows keep the list's text colour, as long as it can be read on
// the highlight; dark palettes pair light text with a mid-tone highlight,
// where only the highlighted-text colour stays readable.
void keepReadableOnHighlight(QPainter *painter, const QStyleOptionViewItem &option)
{
    constexpr double ReadableContrast = 4.5;
    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor highlight = option.palette.color(group, QPalette::Highlight);
    // On a mid grey highlight of 128, 128, 128, black text reaches about 5.3 and stays, while
    // white reaches about 3.9 and is replaced. The painter's pen must already hold the list's text
    // colour here.
    if (contrastRatio(painter->pen().color(), highlight) < ReadableContrast)
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
}

int groupNameWidth(const TzProfileGroup *group, const QFont &font)
{
    const TzProfileModel *owner = group->model();
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    int width = tzLogicalSize(group->icon()).width() + 10 + QFontMetrics(bold).horizontalAdvance(group->name());
    // These groups show a smaller translated label after the name, so a 12 point font measures it
    // at 10. A QFont sized in pixels reports -1 points, hence the second branch; sizes of 2 or
    // less stay as they are.
    if (group->getFlags() & Flag3D) {
        QFont small(bold);
        if (small.pointSize() > 2)
            small.setPointSize(small.pointSize() - 2);
        else if (small.pixelSize() > 2)
            small.setPixelSize(small.pixelSize() - 2);
        const QString newText = QLatin1Char(' ') + QCoreApplication::translate("TzProfileGroup", "New");
        width += QFontMetrics(small).horizontalAdvance(newText);
    }
    if (owner)
        width += tzLogicalSize(owner->moreIcon()).width();
    return width + 1;
}

int profileNameWidth(const TzProfileItem *profile, const QFont &font)
{
    const TzProfileModel *owner = profile->model();
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    // With a 32 wide icon, a 100 wide name and two 16 wide badges the sum is 32 + 10 + 100 + 16 +
    // 16 + 4 + 1 = 179; the 4 is added once, however many badges show.
    int width = tzLogicalSize(profile->iconLarge()).width() + 10 + QFontMetrics(bold).horizontalAdvance(profile->name());
    if (owner) {
        const bool cuda = TzProfileBadges::showsCuda(profile);
        const bool ati = TzProfileBadges::showsAti(profile);
        if (cuda)
            width += tzLogicalSize(owner->cudaIcon()).width();
        if (ati)
            width += tzLogicalSize(owner->atiIcon()).width();
        if (cuda || ati)
            width += 4;
    }
    return width + 1;
}
} // namespace

TzProfileItemDelegate::TzProfileItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

TzProfileItemDelegate::~TzProfileItemDelegate() = default;

void TzProfileItemDelegate::setModel(TzProfileModel *model)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    // The cache is keyed by node address, so entries from the previous model mean nothing to the
    // next.
    m_widths.clear();
    m_model = model;
    if (!model)
        return;
    // Widths are checked against each node's text; dropping them with the
    // nodes only keeps the cache from outgrowing the catalogue.
    const auto forget = [this] { m_widths.clear(); };
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, forget)
                       << connect(model, &QAbstractItemModel::rowsRemoved, this, forget)
                       << connect(model, &QObject::destroyed, this, forget);
}

void TzProfileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (!m_model || !painter)
        return;
    QModelIndex sourceIndex;
    const TzProfileModelItem *node = nodeOf(index, &sourceIndex);
    if (!node)
        return;

    // Work on a copy: the style gets a row without text, as the node draws its own, and paintItem
    // below still receives the view's untouched option.
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    const QPixmap icon = node->showIcon();
    background.text.clear();
    background.icon = QIcon(icon);
    background.decorationSize = tzLogicalSize(icon);
    // The node's own icon, which for profiles is the large one, takes the
    // decoration place even where the row's model offers none.
    if (!icon.isNull())
        background.features |= QStyleOptionViewItem::HasDecoration;
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, nullptr);

    // The pen may change for a selected row; restoring it keeps that colour out of whatever is
    // painted next.
    painter->save();
    if (option.state & QStyle::State_Selected)
        keepReadableOnHighlight(painter, option);
    node->paintItem(painter, option, sourceIndex);
    painter->restore();
}

QSize TzProfileItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !m_model)
        return QStyledItemDelegate::sizeHint(option, index);
    QModelIndex sourceIndex;
    const TzProfileModelItem *node = nodeOf(index, &sourceIndex);
    if (!node)
        return QStyledItemDelegate::sizeHint(option, index);
    // The reference points into a hash and holds only until an entry is added or the cache is
    // cleared. A negative width means not measured yet; the height is asked of the node each time
    // and never cached.
    RowWidths &widths = cachedWidths(option, node);
    if (widths.base < 0)
        widths.base = QStyledItemDelegate::sizeHint(option, index).width();
    return QSize(widths.base, node->preferredHeight(option, sourceIndex));
}

int TzProfileItemDelegate::nameWidth(const QFont &font, const TzProfileModelItem *node) const
{
    if (!node)
        return 0;
    // Kept apart from the lists' own widths, which also follow their style
    // and icon size.
    QStyleOptionViewItem option;
    // The null widget gives these widths a cache entry of their own, tied to the application
    // style. The other option fields keep their defaults, so only a new font, style or zoom
    // empties it.
    option.font = font;
    option.widget = nullptr;
    RowWidths &widths = cachedWidths(option, node);
    if (widths.name < 0) {
        // Whatever is not a group is cast to a profile unchecked, so a new node type needs its own
        // branch here.
        widths.name = node->itemType() == TzProfileModelItem::Type_Group
                          ? groupNameWidth(static_cast<const TzProfileGroup *>(node), option.font)
                          : profileNameWidth(static_cast<const TzProfileItem *>(node), option.font);
    }
    return widths.name;
}

TzProfileItemDelegate::RowWidths &TzProfileItemDelegate::cachedWidths(const QStyleOptionViewItem &option,
                                                                      const TzProfileModelItem *node) const
{
    WidthContext &context = m_widths[option.widget];
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const double zoom = UxResourceMgr::getZoomDPI();
    // A change in any of these affects every row of the widget, so all its rows go at once; other
    // widgets keep theirs.
    if (context.style != style || context.zoom != zoom || context.decorationSize != option.decorationSize
        || context.font != option.font) {
        context.rows.clear();
        context.style = style;
        context.zoom = zoom;
        context.decorationSize = option.decorationSize;
        context.font = option.font;
    }
    RowWidths &widths = context.rows[node];
    // The name follows the language; the icon follows a new file.
    const QString text = node->name();
    const qint64 iconKey = node->icon().cacheKey();
    // Renaming a row from "HD" to "HD 720" resets both its widths to -1, and each is measured
    // again when next asked for. Other rows are untouched.
    if (widths.text != text || widths.iconKey != iconKey) {
        widths = RowWidths();
        widths.text = text;
        widths.iconKey = iconKey;
    }
    return widths;
}

TzProfileModelItem *TzProfileItemDelegate::nodeOf(const QModelIndex &index, QModelIndex *sourceIndex) const
{
    // The picker's profile list shows a filter proxy over its own list model;
    // both that model and the profile model hand out the same internal ids.
    QModelIndex source = index;
    // Unwraps any number of stacked proxies. The caller's sourceIndex is written even when the
    // mapping ends in an invalid index.
    while (const QAbstractProxyModel *proxy = qobject_cast<const QAbstractProxyModel *>(source.model()))
        source = proxy->mapToSource(source);
    *sourceIndex = source;
    if (!source.isValid())
        return nullptr;
    // Cutting to 32 bits first brings a negative id back whether or not it was sign-extended when
    // stored: 0xFFFFFFFB becomes -5 either way.
    return m_model->modelItemByModelIndexID(int(quint32(source.internalId())));
}
