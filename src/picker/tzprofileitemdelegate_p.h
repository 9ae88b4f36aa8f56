#pragma once

#include "tzprofile_export.h"

#include <QFont>
#include <QHash>
#include <QMetaObject>
#include <QSize>
#include <QStyledItemDelegate>

class TzProfileModel;
class TzProfileModelItem;

// Paints the rows of the picker's lists: the style draws the background and
// the node's icon, the node (group or profile) draws its texts and badges,
// and the node decides the row height.
class TZPROFILE_AUTOTEST_EXPORT TzProfileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileItemDelegate)

public:
    explicit TzProfileItemDelegate(QObject *parent = nullptr);
    ~TzProfileItemDelegate() override;

    void setModel(TzProfileModel *model);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The width a row needs to show its name uncut: icon, name in bold and
    // the badges and arrow beside it.
    int nameWidth(const QFont &font, const TzProfileModelItem *node) const;

private:
    // Shaping a row's text is the cost of laying a list out; each node's
    // widths are kept while the row's text and icon and the list's font,
    // style, icon size and zoom stay as they were.
    struct RowWidths
    {
        QString text;
        qint64 iconKey = 0;
        int base = -1;
        int name = -1;
    };
    struct WidthContext
    {
        QFont font;
        const QStyle *style = nullptr;
        QSize decorationSize;
        double zoom = 0.0;
        QHash<const TzProfileModelItem *, RowWidths> rows;
    };

    TzProfileModelItem *nodeOf(const QModelIndex &index, QModelIndex *sourceIndex) const;
    RowWidths &cachedWidths(const QStyleOptionViewItem &option, const TzProfileModelItem *node) const;

    TzProfileModel *m_model = nullptr; // not owned
    QList<QMetaObject::Connection> m_modelConnections;
    mutable QHash<const QWidget *, WidthContext> m_widths;
};
