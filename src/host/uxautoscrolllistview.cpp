/*
 * Drives a list view's vertical scroll bar from a timer and reports when either end is reached or
 * left. autoScrollUp() and autoScrollDown() set a direction and start the timer, and scrollStep()
 * then moves the bar on each tick. Every change of the bar's value or range leads to
 * updateReach(), which compares it with the last reported state and signals only differences. Key
 * presses are sorted separately: pick keys become clicks, Left and Right become signals, and the
 * rest goes to QListView.
 */
#include "uxautoscrolllistview.h"

#include "uxresourcemgr.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {
// One step every 15 ms reads as continuous motion without loading the GUI thread.
constexpr int ScrollInterval = 15;

bool isPickKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// Compares for equality, so Ctrl, Shift or Alt together with a key leaves it to QListView.
bool isPlainKey(const QKeyEvent *event)
{
    return event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
}
} // namespace

UxAutoScrollListView::UxAutoScrollListView(QWidget *parent)
    : QListView(parent)
{
    // Makes the bar count in pixels instead of rows, which the small steps of scrollStep() depend
    // on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollTimer.setInterval(ScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, &UxAutoScrollListView::scrollStep);
    connect(this, &QAbstractItemView::entered, this, &UxAutoScrollListView::enteredSignal);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &UxAutoScrollListView::updateReach);
    // The range changes when rows come or go or the view is resized, which can alter the reach
    // without any scrolling.
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this, &UxAutoScrollListView::updateReach);
    // Taken over without a signal, as nobody can be connected yet; users read the initial state
    // from canScrollUp() and canScrollDown().
    m_reachUp = canScrollUp();
    m_reachDown = canScrollDown();
}

UxAutoScrollListView::~UxAutoScrollListView() = default;

bool UxAutoScrollListView::canScrollUp() const
{
    return verticalScrollBar()->value() > verticalScrollBar()->minimum();
}

bool UxAutoScrollListView::canScrollDown() const
{
    return verticalScrollBar()->value() < verticalScrollBar()->maximum();
}

QRect UxAutoScrollListView::visualRect(const QModelIndex &index) const
{
    QRect rect = QListView::visualRect(index);
    // Only a plain vertical list is widened. The right edge is inclusive, so a viewport 200 pixels
    // wide gives 199, and qMax() keeps the rectangle from turning inside out.
    if (rect.isValid() && flow() == TopToBottom && !isWrapping())
        rect.setRight(qMax(rect.left(), viewport()->width() - 1));
    return rect;
}

void UxAutoScrollListView::autoScrollUp(bool start)
{
    if (start) {
        m_scrollDirection = -1;
        m_scrollTimer.start();
    } else if (m_scrollDirection < 0) {
        // Stops only a scroll that is going up. A late stop from the upper button thus cannot
        // cancel a downward scroll that has begun since.
        m_scrollDirection = 0;
        m_scrollTimer.stop();
    }
}

void UxAutoScrollListView::autoScrollDown(bool start)
{
    if (start) {
        m_scrollDirection = 1;
        m_scrollTimer.start();
    } else if (m_scrollDirection > 0) {
        m_scrollDirection = 0;
        m_scrollTimer.stop();
    }
}

void UxAutoScrollListView::on_btnPageUp_clicked()
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void UxAutoScrollListView::on_btnPageDown_clicked()
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

bool UxAutoScrollListView::event(QEvent *event)
{
    // Claim the pick keys before any shortcut or an enclosing popup sees
    // them; Enter of the keypad arrives with the keypad modifier.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (isPickKey(keyEvent->key()) && isPlainKey(keyEvent)) {
            // An accepted override makes Qt deliver the key as an ordinary press, which then
            // arrives in keyPressEvent().
            event->accept();
            return true;
        }
    }
    return QListView::event(event);
}

void UxAutoScrollListView::keyPressEvent(QKeyEvent *event)
{
    if (isPlainKey(event)) {
        switch (event->key()) {
        case Qt::Key_Left:
            event->accept();
            Q_EMIT cursorMoveLeft();
            return;
        case Qt::Key_Right:
            event->accept();
            Q_EMIT cursorMoveRight();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            // Without a current row the key is still consumed, but nothing is reported.
            if (currentIndex().isValid())
                Q_EMIT clicked(currentIndex());
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void UxAutoScrollListView::hideEvent(QHideEvent *event)
{
    // A popup closed under the pointer may never deliver the button's leave.
    m_scrollDirection = 0;
    m_scrollTimer.stop();
    QListView::hideEvent(event);
}

void UxAutoScrollListView::updateGeometries()
{
    // The base class sets the scroll bar ranges, so it has to run before they are overridden and
    // read.
    QListView::updateGeometries();
    // A row wider than the list (a long name) would otherwise make it scroll sideways.
    horizontalScrollBar()->setRange(0, 0);
    updateReach();
}

void UxAutoScrollListView::scrollStep()
{
    QScrollBar *bar = verticalScrollBar();
    // A zoom value of 1.5 gives 6 pixels per tick. The cast cuts off fractions, and the lower
    // bound of 1 keeps the list moving at very small values.
    const int step = qMax(1, int(UxResourceMgr::getZoomDPI() * 4.0));
    bar->setValue(bar->value() + m_scrollDirection * step);
    // The bar limits its own value, so the last step may be shorter. The direction stays set at
    // the end of the list; scrolling resumes only with a new start call.
    if ((m_scrollDirection < 0 && !canScrollUp()) || (m_scrollDirection > 0 && !canScrollDown()))
        m_scrollTimer.stop();
}

void UxAutoScrollListView::updateReach()
{
    const bool up = canScrollUp();
    const bool down = canScrollDown();
    if (up != m_reachUp) {
        // Stored before the signal goes out, so a slot that scrolls the list does not cause the
        // same change to be reported again.
        m_reachUp = up;
        Q_EMIT needAutoScrollUp(up);
    }
    if (down != m_reachDown) {
        m_reachDown = down;
        Q_EMIT needAutoScrollDown(down);
    }
}
