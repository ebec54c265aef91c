#include "platform/vcl/qt/BevelWidget.h"

#include "platform/vcl/qt/AccessibleFactory.h"

#include <QPainter>

namespace {

// The top and left edges in one colour, the bottom and right edges in the other; the
// corners top right and bottom left belong to the second.
void Frame3D(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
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
    InstallAccessibleFactory();
    setFocusPolicy(Qt::NoFocus);
}

void BevelWidget::SetRaised(bool raised)
{
    m_raised = raised;
    update();
}

void BevelWidget::paintEvent(QPaintEvent*)
{
    QColor first = palette().color(QPalette::Dark);
    QColor second = palette().color(QPalette::Light);
    if (m_raised)
        std::swap(first, second);
    QPainter painter(this);
    Frame3D(painter, rect(), first, second);
}
