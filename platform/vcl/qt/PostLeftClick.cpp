#include "platform/vcl/qt/PostLeftClick.h"

#include "platform/vcl/qt/LongFill.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

void PostLeftClick(QWidget& widget, std::function<QPointF()> position)
{
    QMetaObject::invokeMethod(
        &widget,
        [target = QPointer<QWidget>(&widget), position = std::move(position)] {
            // An assistive tool's request is no user input, so a fill's pump serves it: the
            // click waits for the fill's end, as the mouse's input does.
            if (LongFill::Filling()) {
                PostLeftClick(*target, position);
                return;
            }
            // A window that a modal box blocks takes no click from the mouse, nor from here.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != target->window())
                return;
            const QPointF centre = position ? position() : QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(centre);
            QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            // The press may have run a handler that closed the window or removed the widget.
            if (!target)
                return;
            QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
        },
        Qt::QueuedConnection);
}
