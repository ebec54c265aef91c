#include "platform/vcl/widgets/LabelWidget.h"

#include <QMouseEvent>

LabelWidget::LabelWidget(QWidget* parent)
    : QLabel(parent)
{
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_clickStarted = true;
    event->accept();
}

void LabelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt would treat the second press as a new press; the platform's label raises no click
    // for it, so a double-click refreshes once.
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    m_clickStarted = false;
    event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool click = m_clickStarted && rect().contains(event->position().toPoint());
    m_clickStarted = false;
    if (click && OnClick) {
        OnClick();
    }
}
