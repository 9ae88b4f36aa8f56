/*
 * Presents the children of one profile model index as a flat list, without copying them. Rows,
 * columns and data are read from the profile model on demand, and the indexes handed out carry its
 * internal ids. Structural signals of the profile model come in pairs and are turned into one
 * reset around which the root index is derived anew; data changes are passed on when they concern
 * the shown rows.
 */
#include "tzprofileitemmodel_p.h"

#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofilemodel.h"

TzProfileItemModel::TzProfileItemModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

TzProfileItemModel::~TzProfileItemModel() = default;

void TzProfileItemModel::setModel(TzProfileModel *model)
{
    if (model == m_model)
        return;

    // Attached proxies and views cached the rows of the previous model.
    beginResetModel();
    // Signals of the previous model would otherwise open resets for rows that are no longer listed
    // here.
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();

    m_model = model;
    // An index is meaningful just for the model that made it. With the root cleared, the list
    // shows the model's top level until setRootIndex is called.
    if (m_rootIndex.model() != model)
        m_rootIndex = QModelIndex();

    if (model) {
        // Every change of the profile model's structure can change what the
        // shown group lists (the all-profiles group lists the user group's
        // profiles too), so each one is passed on as a reset.
        m_modelConnections
            << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::modelReset, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::rowsInserted, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::rowsRemoved, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::rowsMoved, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::columnsInserted, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::columnsRemoved, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &TzProfileItemModel::beginSourceChange)
            << connect(model, &QAbstractItemModel::layoutChanged, this, &TzProfileItemModel::endSourceChange)
            << connect(model, &QAbstractItemModel::dataChanged, this, &TzProfileItemModel::forwardDataChanged);
    }
    endResetModel();
}

TzProfileModel *TzProfileItemModel::model() const
{
    return m_model;
}

QModelIndex TzProfileItemModel::rootIndex() const
{
    return m_rootIndex;
}

// Resets even when the index is the same, which costs attached views their current row;
// TzProfileView::showGroupItems compares the root before calling.
void TzProfileItemModel::setRootIndex(const QModelIndex &index)
{
    beginResetModel();
    m_rootIndex = index;
    endResetModel();
}

QModelIndex TzProfileItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_model || parent.isValid())
        return {};
    const QModelIndex source = m_model->index(row, column, m_rootIndex);
    if (!source.isValid())
        return {};
    // The row is the one within the root, while the id is the source's, which lets nodeOf in the
    // delegate find the profile.
    return createIndex(row, column, source.internalId());
}

int TzProfileItemModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    if (!m_model || parent.isValid())
        return 0;
    return m_model->rowCount(m_rootIndex);
}

int TzProfileItemModel::columnCount(const QModelIndex &) const
{
    if (!m_model)
        return 0;
    return m_model->columnCount(m_rootIndex);
}

QVariant TzProfileItemModel::data(const QModelIndex &index, int role) const
{
    if (!m_model)
        return {};
    return m_model->data(m_model->index(index.row(), index.column(), m_rootIndex), role);
}

QModelIndex TzProfileItemModel::refreshedIndex(const TzProfileModel *model, const QModelIndex &index)
{
    return TzProfileIDs::rederivedIndex(model, index);
}

void TzProfileItemModel::beginSourceChange()
{
    // A second announcement before the first change has ended is ignored, so that each
    // beginResetModel is matched by one endResetModel.
    if (m_sourceChanging)
        return;
    m_sourceChanging = true;
    beginResetModel();
}

void TzProfileItemModel::endSourceChange()
{
    // After two announcements the first end signal closes the reset, and the second finds the flag
    // down and does nothing.
    if (!m_sourceChanging)
        return;
    // The root must be right before endResetModel, because views and proxies read the rows again
    // during that call.
    m_rootIndex = refreshedIndex(m_model, m_rootIndex);
    m_sourceChanging = false;
    endResetModel();
}

void TzProfileItemModel::forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QVector<int> &roles)
{
    // During a reset the rows are read anew anyway, and a change under another parent has no row
    // in this list.
    if (m_sourceChanging || !topLeft.isValid() || topLeft.parent() != m_rootIndex)
        return;
    Q_EMIT dataChanged(index(topLeft.row(), topLeft.column()), index(bottomRight.row(), bottomRight.column()), roles);
}
