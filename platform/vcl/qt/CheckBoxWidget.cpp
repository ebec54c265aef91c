#include "platform/vcl/qt/CheckBoxWidget.h"

#include "platform/vcl/qt/AccessibleFactory.h"

#include <QMouseEvent>

CheckBoxWidget::CheckBoxWidget(QWidget* parent)
    : QCheckBox(parent)
{
    InstallAccessibleFactory();
    // A click gives the focus only through the left press below; a right press takes none.
    setFocusPolicy(Qt::TabFocus);
    setTristate(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) {
            OnClick();
        }
    });
}

bool CheckBoxWidget::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void CheckBoxWidget::mousePressEvent(QMouseEvent* event)
{
    Press(event, false);
}

void CheckBoxWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Press(event, true);
}

void CheckBoxWidget::Press(QMouseEvent* event, bool doubleClick)
{
    // The release of an earlier cancelled press may never have come (a modal box usually
    // eats it); it must not cost this press its flip and release event.
    m_cancelledButton = Qt::NoButton;
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        QCheckBox::mousePressEvent(event);
    }
    event->accept();
    if (!Raise(OnMouseDown, event, doubleClick)) {
        CancelPress(button);
    }
}

void CheckBoxWidget::CancelPress(Qt::MouseButton button)
{
    // A left release far outside the box ends the base class's press without a click.
    // Clearing the down state alone is not enough: a drag out and back would arm it again.
    const QPointF farAway(-0x10000, -0x10000);
    QMouseEvent release(QEvent::MouseButtonRelease, farAway, mapToGlobal(farAway), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCheckBox::mouseReleaseEvent(&release);
    m_cancelledButton = button;
}

void CheckBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == m_cancelledButton) {
        m_cancelledButton = Qt::NoButton;
        return;
    }
    if (event->button() == Qt::LeftButton) {
        QCheckBox::mouseReleaseEvent(event);
        event->accept();
    }
    Raise(OnMouseUp, event, false);
}

bool CheckBoxWidget::Raise(const MouseHandler& handler, const QMouseEvent* event, bool doubleClick)
{
    if (!handler) {
        return true;
    }
    return handler(event->button(), event->modifiers(), event->position().toPoint(), doubleClick);
}
