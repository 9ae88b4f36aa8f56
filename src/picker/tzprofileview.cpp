/*
 * Shows a profile picker with a list of groups, a list of the chosen group's profiles and a search
 * field. The group list reads the profile model directly, while the profile list reads it through
 * m_itemModel, which is rooted at one group, and then through m_filterModel. Clicks, keyboard
 * moves, the hover timer and focus in the search field meet in showGroupItems(), which loads the
 * group and then applies or clears the search. Indexes from the profile list therefore have to be
 * mapped back through both models, and a profile can be located there only after its group has
 * been loaded. The flags m_groupShown, m_searchShown and m_searchIdle decide what the filter lets
 * through.
 */
#include "tzprofileview_p.h"
#include "ui_tzprofileview.h"

#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofileitemdelegate_p.h"
#include "tzprofileitemmodel_p.h"
#include "tzprofilemodel.h"
#include "tzprofilemodelitem.h"
#include "tzprofilepixmap_p.h"
#include "tzprofilesearchmodel_p.h"
#include "uxproductinfo.h"
#include "uxresourcemgr.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace {
// In milliseconds. Each group row entered restarts the count, so sweeping across several rows
// loads none of them until the pointer rests.
constexpr int HoverDelay = 500;
// The bit of a group's flags that makes showGroupItems() show the row with the 3D link.
constexpr int Flag3D = 0x1;
// How many of a group's longest names are measured for the popup's width.
constexpr int MeasuredNames = 64;

// The cast drops the fraction: at a zoom of 1.25, 5 pixels become 6, not 6.25.
int zoomed(int pixels)
{
    return int(UxResourceMgr::getZoomDPI() * pixels);
}

// Parentheses and the asterisk are literal in a profile name; every other
// character keeps its regular-expression meaning.
QString escapedSearchText(const QString &text)
{
    // " Foo (A*) " becomes "Foo \(A\*\)". Trimming makes a text of blanks empty, which the callers
    // take as no search at all.
    QString escaped = text;
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    escaped.replace(QLatin1Char('*'), QLatin1String("\\*"));
    return escaped.trimmed();
}

// Expects text that has been through escapedSearchText(); "abc" becomes ".*abc.*", so the text may
// stand anywhere in the name.
QString searchPattern(const QString &escaped)
{
    return QLatin1String(".*") + escaped + QLatin1String(".*");
}

// Matches nothing; stands in for a search text that is no valid expression,
// which the proxy would otherwise report on every row.
QString neverMatchingPattern()
{
    // A negative lookahead for nothing: the empty expression matches at any position, so its
    // negation fails at each one.
    return QStringLiteral("(?!)");
}

// The string lives in a function static, so the returned reference stays valid after the call.
const QString &matchAll()
{
    static const QString pattern = QStringLiteral(".*");
    return pattern;
}

// Moves and wheel turns are left out, so the frames filtered with this swallow clicks only.
bool isMouseButtonEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}
} // namespace

// Order matters here. The children exist only after setupUi(), the model chain is built before the
// profile list gets it, and m_noMatchLabel exists before its viewport is watched, because
// eventFilter() uses the label without a null test.
TzProfileView::TzProfileView(QWidget *parent)
    : QAbstractItemView(parent)
    , ui(new Ui::TzProfileView)
{
    // The form connects nothing by name: the on_profileGroup_* and
    // on_profileItem_* slots name no child, and Qt would report each of them;
    // the explicit connections below reach every slot.
    ui->setupUi(this);
    // Runs before the two labels are created; updateTexts() tests for them and leaves them out,
    // and their texts are set further down.
    updateTexts();

    ui->frmAbout3DUrl->hide();
    ui->btnCleanSearch->setEnabled(false);
    ui->btnCleanSearch->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, this));

    // The form is drawn at normal size; scale every pixel size it fixes.
    setMinimumSize(zoomed(width()), zoomed(height()));
    // These calls scale the form's current values in place, so they may run only once: a second
    // pass would scale the scaled sizes again.
    ui->frmLstGroup->setMinimumWidth(zoomed(ui->frmLstGroup->minimumWidth()));
    ui->frmLstItem->setMinimumWidth(zoomed(ui->frmLstItem->minimumWidth()));
    ui->splitter->setHandleWidth(zoomed(ui->splitter->handleWidth()));
    ui->horizontalLayout_3->setContentsMargins(0, 0, zoomed(ui->horizontalLayout_3->contentsMargins().right()), 0);
    ui->spacerItem->changeSize(zoomed(ui->spacerItem->sizeHint().width()), 0, QSizePolicy::Expanding,
                               QSizePolicy::Minimum);

    // The lists take the keyboard; the view hands on any focus it is given.
    // The scroll buttons draw no focus and page what the lists' own keys
    // page: Tab passes them by, so typed keys never vanish into them.
    setFocusPolicy(Qt::NoFocus);
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it, whatever classes the buttons have.
    for (QWidget *button : {static_cast<QWidget *>(ui->btnLstGroupUp), static_cast<QWidget *>(ui->btnLstGroupDown),
                            static_cast<QWidget *>(ui->btnLstItemUp), static_cast<QWidget *>(ui->btnLstItemDown)})
        button->setFocusPolicy(Qt::NoFocus);

    // Without tracking, Qt delivers mouse moves only while a button is held, and hovering over a
    // row would go unnoticed.
    ui->lstGroup->setMouseTracking(true);
    ui->lstItem->setMouseTracking(true);
    ui->lstItem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(HoverDelay);
    connect(m_hoverTimer, &QTimer::timeout, this, &TzProfileView::showGroup);

    // The chain behind the right pane: m_itemModel offers the rows of one group, m_filterModel
    // sorts out those that fit the search, and lstItem shows the rest.
    m_itemModel = new TzProfileItemModel(this);
    m_filterModel = new TzProfileSearchModel(this);
    m_filterModel->setSourceModel(m_itemModel);
    m_filterModel->setFilterKeyColumn(0);
    applyFilter(QStringLiteral(".*"));
    // Both lists share this delegate. A view does not take ownership of its delegate, so the
    // parent given here is what deletes it.
    m_delegate = new TzProfileItemDelegate(this);
    ui->lstGroup->setItemDelegate(m_delegate);
    ui->lstItem->setItemDelegate(m_delegate);
    ui->lstItem->setModel(m_filterModel);

    ui->editSearch->installEventFilter(this);
    ui->lstItem->installEventFilter(this);
    ui->btnLstGroupDown->installEventFilter(this);
    ui->btnLstGroupUp->installEventFilter(this);
    ui->btnLstItemDown->installEventFilter(this);
    ui->btnLstItemUp->installEventFilter(this);
    // The frames are watched so that mouse clicks on them end there; see the last branch of
    // eventFilter().
    ui->frmSearch->installEventFilter(this);
    ui->frmAbout3DUrl->installEventFilter(this);

    m_placeholderShown = true;
    // The hint is a label lying over the field, not text in it, so editSearch->text() never
    // contains it and it can be coloured by markup.
    m_placeholderLabel = new QLabel(ui->editSearch);
    m_placeholderLabel->setObjectName(QStringLiteral("lblsearchp"));
    // A click on the hint belongs to the field underneath, which takes the focus.
    m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholderLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_placeholderLabel->setText(searchHint());
    updateSearchHintGeometry();
    m_placeholderLabel->raise();
    m_placeholderLabel->show();

    m_noMatchLabel = new QLabel(ui->lstItem->viewport());
    m_noMatchLabel->setObjectName(QStringLiteral("lblNoMatch"));
    m_noMatchLabel->setText(tr("No profile matches"));
    m_noMatchLabel->setAlignment(Qt::AlignCenter);
    m_noMatchLabel->setWordWrap(true);
    m_noMatchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noMatchLabel->setForegroundRole(QPalette::PlaceholderText);
    m_noMatchLabel->hide();
    // The notice is in no layout, so it follows the viewport's size only through the Resize events
    // caught here.
    ui->lstItem->viewport()->installEventFilter(this);
    // The notice depends on the filter's row count, and these four signals are how a model
    // announces that rows came or went.
    const auto noticeMatches = [this] { updateNoMatchNotice(); };
    connect(m_filterModel, &QAbstractItemModel::modelReset, this, noticeMatches);
    connect(m_filterModel, &QAbstractItemModel::layoutChanged, this, noticeMatches);
    connect(m_filterModel, &QAbstractItemModel::rowsInserted, this, noticeMatches);
    connect(m_filterModel, &QAbstractItemModel::rowsRemoved, this, noticeMatches);

    connect(ui->lstGroup, &QAbstractItemView::clicked, this, &TzProfileView::on_profileGroup_clicked);
    connect(ui->lstGroup, &UxAutoScrollListView::enteredSignal, this, &TzProfileView::on_profileGroup_entered);
    connect(ui->lstGroup, &UxAutoScrollListView::cursorMoveRight, this, &TzProfileView::on_profileGroup_more);
    // Indexes sent by this list belong to the filter model, those sent by lstGroup to the profile
    // model. The on_profileItem_* slots have to map theirs before using them on the profile model.
    connect(ui->lstItem, &QAbstractItemView::clicked, this, &TzProfileView::on_profileItem_clicked);
    connect(ui->lstItem, &UxAutoScrollListView::enteredSignal, this, &TzProfileView::on_profileItem_entered);
    connect(ui->lstItem, &UxAutoScrollListView::cursorMoveLeft, this, &TzProfileView::on_profileItem_parent);
    connect(ui->editSearch, &QLineEdit::textChanged, this, &TzProfileView::on_editSearch_textChanged);
    connect(ui->btnCleanSearch, &QAbstractButton::clicked, this, &TzProfileView::on_btnCleanSearch_clicked);
    connect(ui->lstGroup, &UxAutoScrollListView::needAutoScrollUp, ui->btnLstGroupUp, &QWidget::setEnabled);
    connect(ui->lstGroup, &UxAutoScrollListView::needAutoScrollDown, ui->btnLstGroupDown, &QWidget::setEnabled);
    connect(ui->lstItem, &UxAutoScrollListView::needAutoScrollUp, ui->btnLstItemUp, &QWidget::setEnabled);
    connect(ui->lstItem, &UxAutoScrollListView::needAutoScrollDown, ui->btnLstItemDown, &QWidget::setEnabled);
    connect(ui->btnLstGroupUp, &QAbstractButton::clicked, this, &TzProfileView::on_btnGroupPageUp);
    connect(ui->btnLstGroupDown, &QAbstractButton::clicked, this, &TzProfileView::on_btnGroupPageDown);
    connect(ui->btnLstItemUp, &QAbstractButton::clicked, this, &TzProfileView::on_btnItemPageUp);
    connect(ui->btnLstItemDown, &QAbstractButton::clicked, this, &TzProfileView::on_btnItemPageDown);
    // The lists report changes only; start the buttons from where they are.
    ui->btnLstGroupUp->setEnabled(ui->lstGroup->canScrollUp());
    ui->btnLstGroupDown->setEnabled(ui->lstGroup->canScrollDown());
    ui->btnLstItemUp->setEnabled(ui->lstItem->canScrollUp());
    ui->btnLstItemDown->setEnabled(ui->lstItem->canScrollDown());
}

TzProfileView::~TzProfileView() = default;

// Accepts only a TzProfileModel. A null pointer, another kind of model or the model already set is
// ignored, and the view keeps what it has.
void TzProfileView::setModel(QAbstractItemModel *model)
{
    auto *profileModel = qobject_cast<TzProfileModel *>(model);
    if (!profileModel || profileModel == m_profileModel)
        return;

    QAbstractItemView::setModel(profileModel);
    // Drops the links to the previous model, so that its later changes no longer touch the state
    // kept for the new one.
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_profileModel = profileModel;
    // The old index belongs to the previous model and must not be compared with or mapped through
    // the new one.
    m_currentItemIndex = QModelIndex();
    m_delegate->setModel(profileModel);
    ui->lstGroup->setModel(profileModel);
    // Cleared before applyFilter(), which then installs the pattern that matches nothing. The item
    // model can take the new profile model without a row reaching the list before a group is
    // chosen.
    m_groupShown = false;
    applyFilter(QStringLiteral(".*"));
    m_itemModel->setModel(profileModel);

    // QAbstractItemView::setModel() gives the list a new selection model, so this connection has
    // to be made again, and only after lstGroup has its model.
    disconnect(m_groupCurrentConnection);
    if (QItemSelectionModel *selection = ui->lstGroup->selectionModel())
        m_groupCurrentConnection = connect(selection, &QItemSelectionModel::currentChanged, this,
                                           &TzProfileView::on_profileGroup_currentChanged);

    m_modelConnections << connect(profileModel, &QAbstractItemModel::modelReset, this,
                                  &TzProfileView::refreshCurrentItemIndex)
                       << connect(profileModel, &QAbstractItemModel::rowsInserted, this,
                                  &TzProfileView::refreshCurrentItemIndex)
                       << connect(profileModel, &QAbstractItemModel::rowsRemoved, this,
                                  &TzProfileView::refreshCurrentItemIndex)
                       << connect(profileModel, &QAbstractItemModel::layoutChanged, this,
                                  &TzProfileView::refreshCurrentItemIndex);
    // The size caches are keyed by group pointer. Entries from another model, or from before a
    // change of this one, could describe groups that are gone.
    forgetContentSizes();
    const auto forget = [this] { forgetContentSizes(); };
    m_modelConnections << connect(profileModel, &QAbstractItemModel::modelReset, this, forget)
                       << connect(profileModel, &QAbstractItemModel::rowsInserted, this, forget)
                       << connect(profileModel, &QAbstractItemModel::rowsRemoved, this, forget)
                       << connect(profileModel, &QAbstractItemModel::layoutChanged, this, forget);
}

QModelIndex TzProfileView::currentItemIndex() const
{
    return m_currentItemIndex;
}

// Moves both lists to a profile and emits nothing; on_profileItem_clicked() does the emitting.
void TzProfileView::setCurrentItemIndex(const QModelIndex &index)
{
    if (index == m_currentItemIndex)
        return;
    // Stored before the checks: an invalid index clears the current profile, while both lists stay
    // as they are.
    m_currentItemIndex = index;
    if (!index.isValid() || !m_profileModel || index.model() != m_profileModel)
        return;

    const QModelIndex group = index.parent();
    ui->lstGroup->setCurrentIndex(group);
    // Setting the current group above already loads it through currentChanged, but not if that
    // group was current before, for instance during a search. This call covers that case and lifts
    // the filter, which proxyIndexOf() needs to find the row.
    showGroupItems(group, false, QString());
    ui->lstItem->setCurrentIndex(proxyIndexOf(index));
}

QString TzProfileView::clrSerchDefault() const
{
    return m_clrSerchDefault;
}

void TzProfileView::setClrSerchDefault(const QString &color)
{
    m_clrSerchDefault = color;
    if (m_placeholderLabel)
        m_placeholderLabel->setText(searchHint());
}

void TzProfileView::setSearchMode(TzProfileBox::SearchMode mode)
{
    if (mode == m_searchMode)
        return;
    m_searchMode = mode;
    // Name matching sets only the expression and leaves the words alone, so words left from the
    // other mode would go on filtering.
    m_filterModel->setSearchWords(QString());
    updateTexts();
    // Outside a search the mode makes no difference to the rows, so there is nothing to apply
    // again.
    if (m_searchShown)
        applySearch(m_searchIdle ? QString() : ui->editSearch->text());
}

TzProfileBox::SearchMode TzProfileView::searchMode() const
{
    return m_searchMode;
}

// Prepares the picker for opening at the given profile: no search, the profile's group loaded, the
// hint back and the keyboard in the profile list. An invalid or foreign index changes nothing.
void TzProfileView::resetForPopup(const QModelIndex &index)
{
    if (!index.isValid() || !m_profileModel || index.model() != m_profileModel)
        return;

    // A hover of the previous opening must not show its group over this one.
    m_hoverTimer->stop();
    // Clearing a field that held text runs on_editSearch_textChanged() at once, which lifts the
    // old search before the group is loaded.
    ui->editSearch->clear();
    showGroupItems(index.parent(), false, QString());

    m_placeholderShown = true;
    updateSearchHintGeometry();
    setSearchHintWanted(true);

    ui->lstGroup->setFocus(Qt::OtherFocusReason);
    // If this changes the current group, showGroupItems() runs a second time. It finds the root
    // unchanged and keeps the rows already loaded.
    ui->lstGroup->setCurrentIndex(index.parent());
    // Focus ends here, so the arrow keys start from the current profile.
    ui->lstItem->setFocus(Qt::OtherFocusReason);
    ui->lstItem->setCurrentIndex(proxyIndexOf(index));
}

// Takes indexes of the profile model. The node's type tells which child list draws it, and that
// list's position is added to the rectangle. An index of another model, or one without a node,
// gives an empty rectangle.
QRect TzProfileView::visualRect(const QModelIndex &index) const
{
    if (!m_profileModel || index.model() != m_profileModel)
        return {};
    const TzProfileModelItem *node = m_profileModel->modelItemByModelIndexID(int(index.internalId()));
    if (!node)
        return {};
    switch (node->itemType()) {
    case TzProfileModelItem::Type_Group:
        return ui->lstGroup->visualRect(index).translated(ui->lstGroup->pos());
    case TzProfileModelItem::Type_Item:
        return ui->lstItem->visualRect(proxyIndexOf(index)).translated(ui->lstItem->pos());
    }
    return {};
}

void TzProfileView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_profileModel || index.model() != m_profileModel)
        return;
    const TzProfileModelItem *node = m_profileModel->modelItemByModelIndexID(int(index.internalId()));
    if (!node)
        return;
    switch (node->itemType()) {
    case TzProfileModelItem::Type_Group:
        ui->lstGroup->scrollTo(index, hint);
        break;
    case TzProfileModelItem::Type_Item:
        // A profile is only half of the place, so its group is brought into view as well.
        ui->lstGroup->scrollTo(index.parent(), hint);
        ui->lstItem->scrollTo(proxyIndexOf(index), hint);
        break;
    }
}

QModelIndex TzProfileView::indexAt(const QPoint &point) const
{
    if (QRect(QPoint(0, 0), ui->lstGroup->size()).contains(point))
        return ui->lstGroup->indexAt(point);
    if (m_profileModel && QRect(QPoint(0, 0), ui->lstItem->size()).contains(point)) {
        const QModelIndex source = m_filterModel->mapToSource(ui->lstItem->indexAt(point));
        if (!source.isValid())
            return {};
        return m_profileModel->index(source.row(), source.column(), m_itemModel->rootIndex());
    }
    return {};
}

// Hovering has usually made the clicked row current already, so no currentChanged follows the
// click. This slot loads the group without waiting for the hover timer, and also ends a search.
void TzProfileView::on_profileGroup_clicked(const QModelIndex &idxGroup)
{
    showGroupItems(idxGroup, false, QString());
}

void TzProfileView::on_profileGroup_entered(const QModelIndex &idxGroup)
{
    if (!idxGroup.isValid())
        return;
    ui->lstGroup->setFocus(Qt::OtherFocusReason);
    // The highlighted row is the one the keyboard acts on; its profiles
    // follow after the hover delay, not at once.
    setHoveredGroupCurrent(idxGroup);
    // start() on a running timer begins the delay anew.
    m_hoverTimer->start();
}

void TzProfileView::on_profileGroup_more()
{
    focusProfileList(false);
}

void TzProfileView::on_profileGroup_currentChanged(const QModelIndex &current, const QModelIndex &)
{
    // Keyboard moves load the group at once. A move made by setHoveredGroupCurrent() stops here
    // and leaves loading to the hover timer.
    if (m_hoverMovesCurrent)
        return;
    showGroupItems(current, false, QString());
}

void TzProfileView::on_profileItem_clicked(const QModelIndex &idxFilter)
{
    if (!idxFilter.isValid() || !m_profileModel)
        return;
    const QModelIndex source = m_filterModel->mapToSource(idxFilter);
    // mapToSource() undoes the filter and gives the row within the shown group. If the filter lets
    // through rows 3 and 7, a click on the second gives row 7, which is then looked up under the
    // shown group in the profile model.
    const QModelIndex item = m_profileModel->index(source.row(), source.column(), m_itemModel->rootIndex());
    // Done before the signal, so a slot that asks for currentItemIndex() gets the new profile. It
    // also ends a search and so changes the filter, which is why idxFilter is mapped first. The
    // signal goes out even when the clicked profile was already current.
    setCurrentItemIndex(item);
    Q_EMIT currentItemIndexChanged(item);
}

void TzProfileView::on_profileItem_entered(const QModelIndex &idxFilter)
{
    if (!idxFilter.isValid())
        return;
    ui->lstItem->setFocus(Qt::OtherFocusReason);
    // Return picks the current row: make the highlighted row the current one.
    ui->lstItem->selectionModel()->setCurrentIndex(idxFilter, QItemSelectionModel::ClearAndSelect);
}

void TzProfileView::on_profileItem_parent()
{
    ui->lstGroup->setFocus(Qt::OtherFocusReason);
    QItemSelectionModel *selection = ui->lstGroup->selectionModel();
    if (!selection)
        return;
    const QModelIndex current = ui->lstGroup->currentIndex();
    ui->lstGroup->scrollTo(current);
    // Selects the row that is current already, so no currentChanged follows and the profile pane
    // keeps what it shows, search results included.
    selection->select(current, QItemSelectionModel::ClearAndSelect);
}

void TzProfileView::on_editSearch_textChanged(const QString &strSearchText)
{
    const bool canClear = !strSearchText.isEmpty() && !m_placeholderShown;
    ui->btnCleanSearch->setEnabled(canClear);
    ui->btnCleanSearch->setToolTip(canClear ? tr("Clear search box") : QString());

    updateSearchHintVisibility();

    const QString escaped = escapedSearchText(strSearchText);
    // A text of blanks counts as idle too, since the escaped text is trimmed. While
    // m_placeholderShown is set, any text is idle.
    m_searchIdle = escaped.isEmpty() || m_placeholderShown;
    // Passes the text as typed, because applySearch() escapes it itself; escaping twice would
    // alter the backslashes and change the match.
    applySearch(m_searchIdle ? QString() : strSearchText);
}

void TzProfileView::on_btnCleanSearch_clicked()
{
    ui->editSearch->clear();
    // clear() has already lifted the search through textChanged, but focus in the field had
    // switched the hint off, so it has to be asked for again.
    setSearchHintWanted(true);
}

void TzProfileView::on_btnGroupPageDown()
{
    ui->lstGroup->on_btnPageDown_clicked();
}

void TzProfileView::on_btnGroupPageUp()
{
    ui->lstGroup->on_btnPageUp_clicked();
}

void TzProfileView::on_btnItemPageDown()
{
    ui->lstItem->on_btnPageDown_clicked();
}

void TzProfileView::on_btnItemPageUp()
{
    ui->lstItem->on_btnPageUp_clicked();
}

void TzProfileView::onlblsearchpClicked()
{
    setSearchHintWanted(false);
    ui->editSearch->setFocus(Qt::OtherFocusReason);
}

// Runs when the hover delay ends. It works from the selected row, which on_profileGroup_entered()
// set, and does nothing unless exactly one is selected.
void TzProfileView::showGroup()
{
    QItemSelectionModel *selection = ui->lstGroup->selectionModel();
    if (!selection)
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.size() != 1)
        return;
    // The user moved on into the profiles meanwhile: keep the shown group.
    const QPoint pointer = ui->lstItem->mapFromGlobal(QCursor::pos());
    if (ui->lstItem->rect().contains(pointer)) {
        // The highlight had followed the pointer across the groups; this puts it back on the group
        // whose profiles are shown, so the two panes agree.
        setHoveredGroupCurrent(m_itemModel->rootIndex());
        return;
    }
    // Showing the group already shown would only lose the current profile.
    if (selected.first() != m_itemModel->rootIndex() || m_searchShown)
        showGroupItems(selected.first(), false, QString());
}

// Returning true keeps the event from the watched widget; a break lets it continue through the
// base class.
bool TzProfileView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->editSearch) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // A search runs over the group that groupAll() returns, whichever group was shown
            // before.
            const QModelIndex all =
                m_profileModel ? m_profileModel->groupModelIndex(m_profileModel->groupAll()) : QModelIndex();
            if (m_searchIdle)
                setSearchHintWanted(false);
            // From here on typed text counts as a search; with the flag set,
            // on_editSearch_textChanged() would treat it as idle.
            m_placeholderShown = false;
            // Text left from an earlier visit to the field is applied again at once.
            showGroupItems(all, true, ui->editSearch->text());
            // The results come from every group; their names want room too.
            fitPopupToContents();
            break;
        }
        case QEvent::FocusOut:
            // With a search text present the results stay and the text remains in the field, so
            // moving on into the result list does not end the search.
            if (m_searchIdle) {
                m_placeholderShown = true;
                setSearchHintWanted(true);
            }
            break;
        case QEvent::ShortcutOverride: {
            // Return and Enter stay ordinary keys of the field: no default
            // button and no shortcut fires from the search.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            // Down leads from the search into its results, at the first of
            // them: the row the current profile sat on is no result.
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            if (keyEvent->key() == Qt::Key_Down && keyEvent->modifiers() == Qt::NoModifier) {
                focusProfileList(true);
                return true;
            }
            break;
        }
        case QEvent::Resize:
            updateSearchHintGeometry();
            break;
        default:
            break;
        }
    } else if (watched == ui->lstItem && event->type() == QEvent::KeyPress) {
        // Up from the first search result leads back to the search text.
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // An empty list has an invalid current index, whose row is -1, so the test covers it along
        // with the first row. Outside a search, Up keeps its usual meaning.
        if (m_searchShown && keyEvent->key() == Qt::Key_Up && keyEvent->modifiers() == Qt::NoModifier
            && ui->lstItem->currentIndex().row() <= 0) {
            ui->editSearch->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == ui->lstItem->viewport() && event->type() == QEvent::Resize) {
        m_noMatchLabel->setGeometry(ui->lstItem->viewport()->rect());
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // Enter passes true and Leave false to the list that belongs to the button. Other watched
        // widgets match no branch and go on to the base class.
        const bool entered = event->type() == QEvent::Enter;
        if (watched == ui->btnLstGroupUp)
            ui->lstGroup->autoScrollUp(entered);
        else if (watched == ui->btnLstGroupDown)
            ui->lstGroup->autoScrollDown(entered);
        else if (watched == ui->btnLstItemUp)
            ui->lstItem->autoScrollUp(entered);
        else if (watched == ui->btnLstItemDown)
            ui->lstItem->autoScrollDown(entered);
    } else if ((watched == ui->frmSearch || watched == ui->frmAbout3DUrl) && isMouseButtonEvent(event)) {
        // Both steps count: true keeps the frame from handling the event, and an accepted mouse
        // event is not passed up to the parent widget.
        event->accept();
        return true;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

void TzProfileView::changeEvent(QEvent *event)
{
    QAbstractItemView::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        ui->retranslateUi(this);
        // Has to follow retranslateUi(), which sets the form's own texts, while the tool tip
        // depends on the search mode and the link on the product's settings.
        updateTexts();
        forgetContentSizes();
        m_filterModel->forgetFoldedTexts();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The cached widths were measured with the previous font or style.
        forgetContentSizes();
        break;
    default:
        break;
    }
}

void TzProfileView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    ui->lstItem->setFocus(Qt::OtherFocusReason);
}

// The child lists hold the cursor, the scrolling and the selection. This and the next overrides
// exist because QAbstractItemView declares them pure virtual, and they answer with neutral values.
QModelIndex TzProfileView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return {};
}

int TzProfileView::horizontalOffset() const
{
    return 0;
}

int TzProfileView::verticalOffset() const
{
    return 0;
}

bool TzProfileView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void TzProfileView::setSelection(const QRect &, QItemSelectionModel::SelectionFlags)
{
}

// Unites the rectangles of the selected indexes under the view's root. Range bounds are inclusive:
// top 2 and bottom 4 make three rows.
QRegion TzProfileView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    if (!m_profileModel)
        return region;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                region += visualRect(m_profileModel->index(row, column, rootIndex()));
        }
    }
    return region;
}

// The one place where the right pane changes its group. Without search the text is ignored and the
// filter lifted. The result is true in every case.
bool TzProfileView::showGroupItems(const QModelIndex &idxGroup, bool search, const QString &text)
{
    // Must be set before applySearch() below: until then applyFilter() lets no row through and the
    // words are dropped.
    m_groupShown = true;
    m_searchShown = search;
    const TzProfileGroup *group = m_profileModel ? m_profileModel->groupByModelIndex(idxGroup) : nullptr;
    // The list already holds the group's rows when it is shown again (the
    // popup reopens on it): reading them anew would only cost the time and
    // the current row.
    if (idxGroup != m_itemModel->rootIndex() || !m_itemModel->rowCount()) {
        // Rows of one height need no measuring each: the list lays out
        // thousands of them at the cost of one.
        ui->lstItem->setUniformItemSizes(hasUniformRows(group));
        m_itemModel->setRootIndex(idxGroup);
    }

    // An index without a group, such as the invalid one used when no model is set, hides the row.
    ui->frmAbout3DUrl->setVisible(group && (group->getFlags() & Flag3D));

    applySearch(search ? text : QString());
    return true;
}

void TzProfileView::updateTexts()
{
    if (m_noMatchLabel)
        m_noMatchLabel->setText(tr("No profile matches"));
    ui->editSearch->setToolTip(m_searchMode == TzProfileBox::WordSearch
                                   ? tr("Type words of the profile's name or description")
                                   : tr("Input the profile's name you want to search"));
    if (m_placeholderLabel) {
        updateSearchHintGeometry();
        m_placeholderLabel->setText(searchHint());
    }
    const QString url = UxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"), QString());
    // The two-argument arg() fills both places in one pass. With chained calls, a "%2" inside the
    // url would be taken for the second place.
    ui->labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, tr("Learn more about 3D format")));
}

void TzProfileView::applyFilter(const QString &pattern)
{
    // Setting an expression re-reads every row, even when nothing changed.
    QRegularExpression expression(m_groupShown ? pattern : neverMatchingPattern(),
                                  QRegularExpression::CaseInsensitiveOption);
    // Most characters keep their regular-expression meaning, so half-typed text can be invalid:
    // "[" gives ".*[.*", a character class that never closes.
    if (!expression.isValid())
        expression.setPattern(neverMatchingPattern());
    // Compared after the replacement, so "[" followed by "[a", both invalid, yield the same
    // expression and cause no second pass.
    if (m_filterModel->filterRegularExpression() == expression)
        return;
    m_filterModel->setNameFilter(expression);
}

void TzProfileView::applySearch(const QString &text)
{
    const QString escaped = escapedSearchText(text);
    // In word mode the expression lets every row through and the words alone decide; they get the
    // text as typed, since escaping is only for expressions. In name mode the text goes into the
    // expression: "abc (x)" becomes ".*abc \(x\).*".
    if (m_searchMode == TzProfileBox::WordSearch) {
        applyFilter(matchAll());
        m_filterModel->setSearchWords(m_groupShown ? text : QString());
    } else {
        applyFilter(escaped.isEmpty() ? matchAll() : searchPattern(escaped));
    }
    // The model's signals are not enough: in an empty group the word search can start or end
    // without a row coming or going.
    updateNoMatchNotice();
}

void TzProfileView::updateNoMatchNotice()
{
    // An empty result of name matching shows no notice.
    const bool shown = m_filterModel->isWordSearchActive() && m_filterModel->rowCount() == 0;
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false
    // whenever the window around it is not shown, and the comparison would go wrong.
    if (shown == !m_noMatchLabel->isHidden())
        return;
    if (shown)
        m_noMatchLabel->setGeometry(ui->lstItem->viewport()->rect());
    m_noMatchLabel->setVisible(shown);
}

// Gives the keyboard to the profile list. Down from the search field passes true to start at the
// first result; coming from the groups passes false and keeps the row that was current.
void TzProfileView::focusProfileList(bool fromStart)
{
    UxAutoScrollListView *list = ui->lstItem;
    list->setFocus(Qt::OtherFocusReason);
    QModelIndex current = list->currentIndex();
    // A list just filled has no current row yet; start the keyboard at the top.
    if ((fromStart || !current.isValid()) && m_filterModel->rowCount() > 0) {
        current = m_filterModel->index(0, 0);
        // NoUpdate moves the current row without selecting it; the selection follows below for
        // both cases. With no rows, current stays invalid and that call merely clears the
        // selection.
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    list->scrollTo(current);
    list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void TzProfileView::setSearchHintWanted(bool wanted)
{
    // Kept apart from visibility: a wanted hint stays hidden over typed text and returns once the
    // field is emptied, without a new call.
    m_searchHintWanted = wanted;
    updateSearchHintVisibility();
}

void TzProfileView::updateSearchHintVisibility()
{
    if (!m_placeholderLabel)
        return;
    // Over typed text the hint would only garble it.
    const bool visible = m_searchHintWanted && ui->editSearch->text().isEmpty();
    m_placeholderLabel->setVisible(visible);
    if (visible)
        m_placeholderLabel->raise();
}

void TzProfileView::setHoveredGroupCurrent(const QModelIndex &group)
{
    QItemSelectionModel *selection = ui->lstGroup->selectionModel();
    if (!selection)
        return;
    // currentChanged is delivered during the call below, so the flag needs to be set only around
    // it. It tells on_profileGroup_currentChanged() not to load the group.
    m_hoverMovesCurrent = true;
    selection->setCurrentIndex(group, QItemSelectionModel::ClearAndSelect);
    m_hoverMovesCurrent = false;
}

void TzProfileView::updateSearchHintGeometry()
{
    if (!m_placeholderLabel)
        return;
    // At a zoom of 1.5 the indent is 7, so in a field 200 pixels wide the label starts at 7 and is
    // 193 wide.
    const int indent = zoomed(5);
    m_placeholderLabel->setGeometry(indent, 0, ui->editSearch->width() - indent, ui->editSearch->height());
}

QString TzProfileView::searchHint() const
{
    // The hint is rich text, and %1 takes the colour. A translation has to keep the markup and the
    // marker.
    return tr("<span style=\" color:%1;\">Search Profile...</span>").arg(m_clrSerchDefault);
}

// Uses only the row and column, so the index must belong to the group now loaded in m_itemModel.
// The result is invalid if the filter hides the row.
QModelIndex TzProfileView::proxyIndexOf(const QModelIndex &index) const
{
    return m_filterModel->mapFromSource(m_itemModel->index(index.row(), index.column()));
}

void TzProfileView::refreshCurrentItemIndex()
{
    m_currentItemIndex = TzProfileItemModel::refreshedIndex(m_profileModel, m_currentItemIndex);
}

void TzProfileView::forgetContentSizes() const
{
    // -1 means not measured yet; 0 is a real result, as when there are no groups.
    m_groupNamesWidth = -1;
    m_itemNamesWidths.clear();
    m_uniformGroups.clear();
}

// The zoom changes without notice; sizes measured at another are stale.
void TzProfileView::forgetContentSizesOnZoom() const
{
    const double zoom = UxResourceMgr::getZoomDPI();
    // An exact comparison suffices, as any difference at all calls for measuring again.
    if (zoom == m_contentZoom)
        return;
    forgetContentSizes();
    m_contentZoom = zoom;
}

int TzProfileView::preferredWidth() const
{
    // Names of 150 and 300 pixels' pane width with a handle of 4 ask for 454; the result never
    // falls below the view's minimum.
    const int wanted = groupPaneWidth() + ui->splitter->handleWidth() + itemPaneWidth();
    return qMax(minimumWidth(), wanted);
}

// Widens the popup, never narrows it, and then shares the width between the panes. Does nothing
// while the popup is hidden or when the view is itself the window.
void TzProfileView::fitPopupToContents()
{
    QWidget *popup = window();
    if (popup == this || !popup->isVisible())
        return;
    // What the popup needs beside the view: a popup of 420 around a view of 400 adds 20.
    const int around = popup->width() - width();
    QRect geometry = popup->geometry();
    // Without a screen the popup's own geometry is the limit, so it cannot grow.
    const QRect screen = popup->screen() ? popup->screen()->availableGeometry() : geometry;
    const int wanted = qMin(preferredWidth() + around, screen.width());
    if (wanted > geometry.width()) {
        // On a screen from 0 to 1919, a popup at 1700 widened to 400 would end at 2099; it moves
        // left to start at 1520. The width is capped at the screen's, so the left edge fits as
        // well.
        geometry.setWidth(wanted);
        if (geometry.right() > screen.right())
            geometry.moveRight(screen.right());
        if (geometry.left() < screen.left())
            geometry.moveLeft(screen.left());
        popup->setGeometry(geometry);
    }
    // The group names come first; the profile pane takes the rest.
    const QList<int> sizes = ui->splitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes.at(0) + sizes.at(1);
    const int groupsWanted = groupPaneWidth();
    const int itemsWanted = itemPaneWidth();
    int groups = sizes.at(0);
    // With 600 in total, groups at 150 wanting 200 and a profile pane minimum of 250, groups get
    // min(200, 350) = 200. If groups have 300 and want 200 while the profiles want 400, groups
    // shrink to max(200, 200) = 200.
    if (groups < groupsWanted)
        groups = qMin(groupsWanted, total - ui->frmLstItem->minimumWidth());
    else if (total - groups < itemsWanted)
        groups = qMax(groupsWanted, total - itemsWanted);
    // A division that already suits both panes is left where the user put it.
    if (groups != sizes.at(0))
        ui->splitter->setSizes({groups, total - groups});
}

int TzProfileView::paneWidth(const QWidget *pane, const QWidget *list, int namesWidth) const
{
    // The cast is unchecked, so list must be a scroll area, as both callers' lists are.
    const auto *scrollArea = static_cast<const QAbstractScrollArea *>(list);
    int width = namesWidth + 2 * scrollArea->frameWidth();
    // Room for the scroll bar is kept even while it is not showing, so names are not cut off once
    // it appears. Names of 180, a frame of 1 and a bar of 17 give 199.
    if (scrollArea->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += scrollArea->verticalScrollBar()->sizeHint().width();
    return qMax(pane->minimumWidth(), width);
}

// Measures the names of the root's direct groups once and keeps the widest until the caches are
// forgotten.
int TzProfileView::groupPaneWidth() const
{
    forgetContentSizesOnZoom();
    if (m_groupNamesWidth < 0) {
        m_groupNamesWidth = 0;
        const TzProfileGroup *root = m_profileModel ? m_profileModel->rootGroup() : nullptr;
        for (int row = 0; root && row < root->groupCount(); ++row)
            m_groupNamesWidth = qMax(m_groupNamesWidth, m_delegate->nameWidth(ui->lstGroup->font(), root->groupByIndex(row)));
    }
    return paneWidth(ui->frmLstGroup, ui->lstGroup, m_groupNamesWidth);
}

int TzProfileView::itemPaneWidth() const
{
    // Has to come before the lookup, since clearing the cache would invalidate the iterator.
    forgetContentSizesOnZoom();
    const TzProfileGroup *group = m_profileModel ? m_profileModel->groupByModelIndex(m_itemModel->rootIndex()) : nullptr;
    if (!group)
        return paneWidth(ui->frmLstItem, ui->lstItem, 0);
    auto known = m_itemNamesWidths.constFind(group);
    if (known == m_itemNamesWidths.constEnd()) {
        // Shaping every name of a large group would stall the first opening;
        // the widest name is among those with the most characters.
        QVector<const TzProfileItem *> profiles;
        profiles.reserve(group->itemCount());
        for (int row = 0; row < group->itemCount(); ++row)
            profiles << group->item(row);
        const auto longer = [](const TzProfileItem *a, const TzProfileItem *b) {
            return a->name().size() > b->name().size();
        };
        if (profiles.size() > MeasuredNames) {
            // Moves the 64 longest names to the front, in no particular order, without sorting the
            // rest. The test above ensures that the position begin() + 64 exists; smaller groups
            // are measured in full.
            std::nth_element(profiles.begin(), profiles.begin() + MeasuredNames, profiles.end(), longer);
            profiles.resize(MeasuredNames);
        }
        int widest = 0;
        const QFont font = ui->lstItem->font();
        for (const TzProfileItem *profile : qAsConst(profiles))
            widest = qMax(widest, m_delegate->nameWidth(font, profile));
        known = m_itemNamesWidths.insert(group, widest);
    }
    return paneWidth(ui->frmLstItem, ui->lstItem, *known);
}

// Tells whether all rows of a group have the same height, and remembers the answer per group.
// Without a group it says no, the cautious answer for the list's layout.
bool TzProfileView::hasUniformRows(const TzProfileGroup *group) const
{
    if (!group)
        return false;
    forgetContentSizesOnZoom();
    auto known = m_uniformGroups.constFind(group);
    if (known == m_uniformGroups.constEnd()) {
        // A profile row's height follows its large icon alone.
        bool uniform = true;
        const int count = group->itemCount();
        const int height = count > 0 ? tzLogicalSize(group->item(0)->iconLarge()).height() : 0;
        // Compares each row with the first and stops at the first difference: heights 24, 24, 32,
        // 24 end at the third row. Groups with no row or a single one count as uniform.
        for (int row = 1; uniform && row < count; ++row)
            uniform = tzLogicalSize(group->item(row)->iconLarge()).height() == height;
        known = m_uniformGroups.insert(group, uniform);
    }
    return *known;
}
