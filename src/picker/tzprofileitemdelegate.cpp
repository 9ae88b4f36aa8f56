#include "tzprofileitemdelegate_p.h"

#include "tzprofilemodel.h"
#include "tzprofilemodelitem.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QStyle>

TzProfileItemDelegate::TzProfileItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

TzProfileItemDelegate::~TzProfileItemDelegate() = default;

void TzProfileItemDelegate::setModel(TzProfileModel *model)
{
    m_model = model;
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

    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    const QPixmap icon = node->showIcon();
    background.text.clear();
    background.icon = QIcon(icon);
    background.decorationSize = icon.size();
    // The node's own icon, which for profiles is the large one, takes the
    // decoration place even where the row's model offers none.
    if (!icon.isNull())
        background.features |= QStyleOptionViewItem::HasDecoration;
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, nullptr);

    node->paintItem(painter, option, sourceIndex);
}

QSize TzProfileItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!index.isValid() || !m_model)
        return size;
    QModelIndex sourceIndex;
    if (const TzProfileModelItem *node = nodeOf(index, &sourceIndex))
        size.setHeight(node->preferredHeight(option, sourceIndex));
    return size;
}

TzProfileModelItem *TzProfileItemDelegate::nodeOf(const QModelIndex &index, QModelIndex *sourceIndex) const
{
    // The picker's profile list shows a filter proxy over its own list model;
    // both that model and the profile model hand out the same internal ids.
    QModelIndex source = index;
    while (const QAbstractProxyModel *proxy = qobject_cast<const QAbstractProxyModel *>(source.model()))
        source = proxy->mapToSource(source);
    *sourceIndex = source;
    if (!source.isValid())
        return nullptr;
    return m_model->modelItemByModelIndexID(int(quint32(source.internalId())));
}
