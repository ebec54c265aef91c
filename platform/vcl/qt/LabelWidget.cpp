#include "platform/vcl/qt/LabelWidget.h"

#include "platform/vcl/qt/AccessibleFactory.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

LabelWidget::LabelWidget(QWidget* parent)
    : QLabel(parent)
{
    InstallAccessibleFactory();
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

bool LabelWidget::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouseButton = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::MouseButtonRelease;
    // Only the left button clicks an enabled label; the base class handles the rest (and
    // keeps every button from a disabled one).
    if (!mouseButton || !isEnabled() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QLabel::event(event);
    event->accept();
    if (type == QEvent::MouseButtonPress) {
        m_clickStarted = true;
    } else if (type == QEvent::MouseButtonDblClick) {
        // Qt would treat the second press as a new press; the VCL's label raises no
        // click for it, so a double-click refreshes once.
        m_clickStarted = false;
    } else {
        const bool click = m_clickStarted && rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_clickStarted = false;
        if (click && OnClick)
            OnClick();
    }
    return true;
}
