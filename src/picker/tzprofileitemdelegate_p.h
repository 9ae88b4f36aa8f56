#pragma once

#include "tzprofile_export.h"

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

private:
    TzProfileModelItem *nodeOf(const QModelIndex &index, QModelIndex *sourceIndex) const;

    TzProfileModel *m_model = nullptr; // not owned
};
