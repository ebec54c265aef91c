#include "platform/vcl/controls/TCheckBox.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "platform/vcl/qt/QtConversions.h"

#include <optional>

namespace {

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, std::optional<TMouseButton> heldButton, bool doubleClick)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (heldButton == mbLeft)
        shift.Include(ssLeft);
    if (heldButton == mbRight)
        shift.Include(ssRight);
    if (heldButton == mbMiddle)
        shift.Include(ssMiddle);
    if (doubleClick)
        shift.Include(ssDouble);
    return shift;
}

}

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner)
    , m_box(new CheckBoxWidget)
{
    AttachWidget(m_box);
    m_box->OnClick = [this] {
        if (OnClick)
            GuardedCall([this] { OnClick(this); });
    };
    // The pressed button counts as held while it goes down and no longer once it is up.
    m_box->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position, bool doubleClick) {
        std::optional<TMouseButton> mouseButton = ToMouseButton(button);
        if (!OnMouseDown || !mouseButton)
            return true;
        TShiftState shift = ToShiftState(modifiers, mouseButton, doubleClick);
        return GuardedCall([&] { OnMouseDown(this, *mouseButton, shift, position.x(), position.y()); });
    };
    m_box->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position, bool doubleClick) {
        std::optional<TMouseButton> mouseButton = ToMouseButton(button);
        if (!OnMouseUp || !mouseButton)
            return true;
        TShiftState shift = ToShiftState(modifiers, std::nullopt, doubleClick);
        return GuardedCall([&] { OnMouseUp(this, *mouseButton, shift, position.x(), position.y()); });
    };
}

bool TCheckBox::Checked() const
{
    return m_box->isChecked();
}

void TCheckBox::SetChecked(bool checked)
{
    m_box->setChecked(checked);
}

void TCheckBox::CaptionChanged()
{
    m_box->setText(ToQString(Caption()));
}

const PropertyList& TCheckBox::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TWinControl::StoredProperties())
                                               .String("Caption", &TCheckBox::SetCaption)
                                               .Boolean("Checked", &TCheckBox::SetChecked)
                                               .Event("OnClick", &TCheckBox::OnClick)
                                               .Event("OnMouseDown", &TCheckBox::OnMouseDown)
                                               .Event("OnMouseUp", &TCheckBox::OnMouseUp);
    return properties;
}
