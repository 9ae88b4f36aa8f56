#include "tzprofilebox.h"

#include "tzprofileboxaccessible_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofileitemmodel_p.h"
#include "tzprofilemodel.h"
#include "tzprofilepixmap_p.h"
#include "tzprofileview_p.h"

#include <QAccessible>
#include <QApplication>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
constexpr int MaxVisibleGroups = 13;
} // namespace

TzProfileBox::TzProfileBox(QWidget *parent)
    : QComboBox(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&TzProfileBoxAccessible::create);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
}

TzProfileBox::~TzProfileBox() = default;

bool TzProfileBox::setProfileModel(TzProfileModel *model, const QModelIndex &index)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();

    m_profileModel = model;
    if (model) {
        if (model != QComboBox::model())
            setModel(model);
        // Connected after the combo box's own handlers, which lose its row
        // on a reset; recording a pick resets the model every time.
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this,
                                      &TzProfileBox::refreshCurrentItemIndex)
                           << connect(model, &QAbstractItemModel::rowsInserted, this,
                                      &TzProfileBox::refreshCurrentItemIndex)
                           << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                      &TzProfileBox::refreshCurrentItemIndex)
                           << connect(model, &QAbstractItemModel::layoutChanged, this,
                                      &TzProfileBox::refreshCurrentItemIndex)
                           // The box paints its profile's name, which a rename changes.
                           << connect(model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    }
    setCurrentItemIndex(index);
    // A new model puts the combo box on its first row, even when the current
    // item stayed the same.
    const QModelIndex group = m_currentItemIndex.parent();
    if (group.isValid() && currentIndex() != group.row())
        setCurrentIndex(group.row());
    return true;
}

TzProfileModel *TzProfileBox::profileModel() const
{
    return m_profileModel;
}

void TzProfileBox::setShowMode(int mode)
{
    if (mode == m_showMode)
        return;
    m_showMode = mode;
    update();
}

TzProfileBox::ShowMode TzProfileBox::showMode() const
{
    return ShowMode(m_showMode);
}

void TzProfileBox::setSearchMode(SearchMode mode)
{
    m_searchMode = mode;
    if (m_view)
        m_view->setSearchMode(mode);
}

TzProfileBox::SearchMode TzProfileBox::searchMode() const
{
    return m_searchMode;
}

QModelIndex TzProfileBox::currentItemIndex() const
{
    return m_currentItemIndex;
}

void TzProfileBox::setCurrentItemIndex(const QModelIndex &index)
{
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    const QModelIndex group = index.parent();
    if (group.isValid())
        setCurrentIndex(group.row());
    if (m_view)
        m_view->setCurrentItemIndex(index);
    Q_EMIT currentItemIndexChanged(index);
    announceCurrentProfile();
    update();
}

void TzProfileBox::announceCurrentProfile()
{
    // The combo box announces its group row; a screen reader is to hear the profile.
    QAccessibleValueChangeEvent event(this, TzProfileBoxAccessible::currentProfileName(this));
    QAccessible::updateAccessibility(&event);
}

void TzProfileBox::showPopup()
{
    // Without a catalogue there is nothing to pick from.
    if (!m_profileModel)
        return;
    if (!m_view) {
        m_view = new TzProfileView(this);
        m_view->setSearchMode(m_searchMode);
        setView(m_view);
        setMaxVisibleItems(MaxVisibleGroups);
        connect(m_view, &TzProfileView::currentItemIndexChanged, this, &TzProfileBox::on_view_currentItemIndexChanged);
    }
    m_view->resetForPopup(m_currentItemIndex);
    QComboBox::showPopup();
    // The combo box sizes its popup for the group texts alone; a picker in a
    // narrow box would open with every name cut.
    m_view->fitPopupToContents();
}

void TzProfileBox::on_view_currentItemIndexChanged(const QModelIndex &idxItem)
{
    hidePopup();
    if (!m_profileModel)
        return;

    const int groupID = TzProfileIDs::groupIDOf(idxItem);
    const int profileID = TzProfileIDs::profileIDOf(idxItem);
    const TzProfileRecentGroup *recent = m_profileModel->groupRecentUsed();
    if (recent && groupID == recent->groupID()) {
        // The current profile is always held under a real group: the one
        // the recent list recorded it under, else the all-profiles group.
        const TzProfileGroup *group = m_profileModel->groupByID(recent->groupIDOfProfile(profileID));
        QModelIndex groupIndex = m_profileModel->groupModelIndex(group);
        if (!groupIndex.isValid()) {
            group = m_profileModel->groupAll();
            groupIndex = m_profileModel->groupModelIndex(group);
        }
        if (groupIndex.isValid()) {
            const int row = group->itemIndex(m_profileModel->profileByID(profileID));
            setCurrentItemIndex(m_profileModel->index(row, 0, groupIndex));
        } else {
            setCurrentItemIndex(idxItem);
        }
    } else {
        setCurrentItemIndex(idxItem);
    }

    m_profileModel->addRecentUsedProfile(m_currentItemIndex);
}

void TzProfileBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (!m_profileModel)
        return;

    const TzProfileModelItem *node =
        m_currentItemIndex.isValid() ? m_profileModel->modelItemByModelIndexID(int(m_currentItemIndex.internalId()))
                                     : nullptr;
    if (!node || node->itemType() != TzProfileModelItem::Type_Item) {
        option->currentIcon = QIcon();
        option->currentText.clear();
        return;
    }
    switch (m_showMode) {
    case ShowIconAndName:
        option->currentIcon = QIcon(node->icon());
        option->currentText = node->name();
        break;
    case ShowLargeIcon: {
        const QPixmap large = node->iconLarge();
        option->currentIcon = QIcon(large);
        option->currentText.clear();
        option->iconSize = tzLogicalSize(large);
        break;
    }
    default:
        break;
    }
}

void TzProfileBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    if (m_showMode == ShowIconAndName) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    } else if (m_showMode == ShowLargeIcon) {
        const QStyle *boxStyle = style() ? style() : QApplication::style();
        const QRect arrow = boxStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        QRect area = option.rect;
        area.setWidth(area.width() - arrow.width());
        option.currentIcon.paint(&painter, area, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}

void TzProfileBox::refreshCurrentItemIndex()
{
    // The same profile may sit at another row now; it is still the current
    // one, so this is no change of the current item. A profile that left
    // the model is a change.
    const QModelIndex refreshed = TzProfileItemModel::refreshedIndex(m_profileModel, m_currentItemIndex);
    if (m_currentItemIndex.isValid() && !refreshed.isValid()) {
        setCurrentItemIndex(refreshed);
        return;
    }
    m_currentItemIndex = refreshed;
    const QModelIndex group = refreshed.parent();
    if (group.isValid() && currentIndex() != group.row())
        setCurrentIndex(group.row());
    update();
}
