#include "platform/vcl/qt/LabelWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

LabelWidget::LabelWidget(QWidget* parent)
    : QLabel(parent)
{
}

void LabelWidget::SetShowAccelChar(bool show)
{
    m_showAccelChar = show;
    updateGeometry();
    update();
}

QSize LabelWidget::sizeHint() const
{
    if (!m_showAccelChar)
        return QLabel::sizeHint();
    // Qt's label takes "&" as a shortcut only when it has a buddy, which would also grab
    // the Alt key of the letter.
    QMargins margins = contentsMargins();
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize LabelWidget::minimumSizeHint() const
{
    return m_showAccelChar ? sizeHint() : QLabel::minimumSizeHint();
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    if (!m_showAccelChar) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()) | Qt::TextShowMnemonic, palette(),
        isEnabled(), text(), foregroundRole());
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
