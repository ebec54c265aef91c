/*
 * Paints a bevel as pairs of one-pixel lines, one dark and one light. SetLook stores the shape and
 * style and schedules a repaint; paintEvent then derives the two colours from the style and draws
 * from the stored values, with Frame3D for the closed shapes.
 */
#include "platform/vcl/widgets/BevelWidget.h"

#include <QPainter>

namespace {

// The top and left edges in one colour, the bottom and right edges in the other; the
// corners top right and bottom left belong to the second.
void Frame3D(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    // QRect's right() and bottom() are the last pixels inside, so a 10 by 5 area at the origin
    // gets its top line from x 0 to 8 and its bottom line from x 0 to 9 at y 4.
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
}

}

BevelWidget::BevelWidget()
{
    setFocusPolicy(Qt::NoFocus);
}

void BevelWidget::SetLook(TBevelShape shape, TBevelStyle style)
{
    m_shape = shape;
    m_style = style;
    update();
}

void BevelWidget::paintEvent(QPaintEvent*)
{
    QColor first = palette().color(QPalette::Dark);
    QColor second = palette().color(QPalette::Light);
    // Lowered puts Dark at the top or left; swapping once here reverses that for whichever shape
    // follows.
    if (m_style == bsRaised)
        std::swap(first, second);
    QPainter painter(this);
    QRect area = rect();
    switch (m_shape) {
    case bsBox:
        Frame3D(painter, area, first, second);
        break;
    case bsFrame:
        Frame3D(painter, area, first, second);
        // One pixel further in with the colours reversed, so the two outlines read as a groove
        // when lowered and a ridge when raised.
        Frame3D(painter, area.adjusted(1, 1, -1, -1), second, first);
        break;
    case bsTopLine:
        painter.setPen(first);
        painter.drawLine(area.left(), 0, area.right(), 0);
        painter.setPen(second);
        painter.drawLine(area.left(), 1, area.right(), 1);
        break;
    case bsBottomLine:
        painter.setPen(first);
        painter.drawLine(area.left(), area.bottom() - 1, area.right(), area.bottom() - 1);
        painter.setPen(second);
        painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
        break;
    case bsLeftLine:
        painter.setPen(first);
        painter.drawLine(0, area.top(), 0, area.bottom());
        painter.setPen(second);
        painter.drawLine(1, area.top(), 1, area.bottom());
        break;
    case bsRightLine:
        painter.setPen(first);
        painter.drawLine(area.right() - 1, area.top(), area.right() - 1, area.bottom());
        painter.setPen(second);
        painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
        break;
    case bsSpacer:
        break;
    }
}
