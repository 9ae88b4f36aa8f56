#pragma once

#include "tzprofile_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>

class TzProfileModel;

// A flat list of the rows the profile model holds under one index (the
// profiles of the group the picker shows). Its indexes carry the profile
// model's internal ids, so the delegate resolves them like the model's own.
class TZPROFILE_AUTOTEST_EXPORT TzProfileItemModel : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileItemModel)

public:
    explicit TzProfileItemModel(QObject *parent = nullptr);
    ~TzProfileItemModel() override;

    void setModel(TzProfileModel *model);
    TzProfileModel *model() const;

    QModelIndex rootIndex() const;
    void setRootIndex(const QModelIndex &index);

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The index that names the same node as index after the profile model
    // changed: a reset or a removal may move a profile to another row.
    // Invalid when the node is gone.
    static QModelIndex refreshedIndex(const TzProfileModel *model, const QModelIndex &index);

private:
    void beginSourceChange();
    void endSourceChange();
    void forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

    TzProfileModel *m_model = nullptr; // not owned
    QModelIndex m_rootIndex;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_sourceChanging = false;
};
