#include "platform/vcl/qt/QtCheckBox.h"

#include <optional>

QtCheckBox::QtCheckBox()
    : QtControl(new CheckBoxWidget)
{
    m_widget->OnClick = [this] {
        if (OnClick)
            OnClick();
    };
    // Buttons other than these three are not the component's to hear of.
    m_widget->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position, bool doubleClick) {
        std::optional<TMouseButton> mouseButton = ToMouseButton(button);
        if (!OnMouseDown || !mouseButton)
            return true;
        return OnMouseDown(*mouseButton, ToShiftState(modifiers, mouseButton, doubleClick), position.x(), position.y());
    };
    m_widget->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position, bool doubleClick) {
        std::optional<TMouseButton> mouseButton = ToMouseButton(button);
        if (!OnMouseUp || !mouseButton)
            return true;
        return OnMouseUp(*mouseButton, ToShiftState(modifiers, std::nullopt, doubleClick), position.x(), position.y());
    };
}
