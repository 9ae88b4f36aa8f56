/*
 * Paints a flat button with a single arrow and sizes it from the host's zoom factor. The zoom is
 * read again on each size query and paint, so nothing here caches a scaled size.
 */
#include "uxscrollbutton.h"

#include "uxresourcemgr.h"

#include <QStyleOption>
#include <QStylePainter>

namespace {
int zoomed(double pixels)
{
    // Truncates: at zoom 1.25 a height of 14.0 gives 17.5, hence 17.
    return int(UxResourceMgr::getZoomDPI() * pixels);
}
} // namespace

UxScrollButton::UxScrollButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
}

UxScrollButton::~UxScrollButton() = default;

UxScrollButton::ArrowDirection UxScrollButton::arrowDirection() const
{
    return m_arrowDirection;
}

void UxScrollButton::setArrowDirection(ArrowDirection direction)
{
    // An unchanged direction schedules no repaint.
    if (m_arrowDirection == direction)
        return;
    m_arrowDirection = direction;
    update();
}

QSize UxScrollButton::sizeHint() const
{
    return {zoomed(24.0), zoomed(14.0)};
}

QSize UxScrollButton::minimumSizeHint() const
{
    return sizeHint();
}

void UxScrollButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);

    // Only the hovered or pressed button shows a panel; at rest the arrow
    // alone marks the strip, as the lists' own rows carry the frame.
    QStyleOptionToolButton panel;
    // Fills in the hover and pressed state that the test below reads.
    initStyleOption(&panel);
    if (panel.state & (QStyle::State_MouseOver | QStyle::State_Sunken))
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, panel);

    QStyleOption arrow;
    arrow.initFrom(this);
    // Capping the side at the button's height keeps the square arrow from being cut off in a low
    // button.
    const int side = qMin(rect().height(), zoomed(10.0));
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect().center());
    painter.drawPrimitive(m_arrowDirection == ArrowUp ? QStyle::PE_IndicatorArrowUp
                                                      : QStyle::PE_IndicatorArrowDown,
                          arrow);
}
