#include "platform/vcl/controls/TCheckBox.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeCheckBox.h"
#include "platform/vcl/values/PropertyList.h"

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner)
{
    std::unique_ptr<NativeCheckBox> box = NativeBackEnd::Get().MakeCheckBox();
    m_box = box.get();
    AttachNative(std::move(box));
    m_box->OnClick = [this] {
        if (OnClick)
            GuardedCall([this] { OnClick(this); });
    };
    // The result tells the native box whether the handler succeeded. With no handler the test ends
    // at once with true, and the empty function is not called; otherwise the answer is
    // GuardedCall's.
    m_box->OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        return !OnMouseDown || GuardedCall([&] { OnMouseDown(this, button, shift, x, y); });
    };
    m_box->OnMouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
        return !OnMouseUp || GuardedCall([&] { OnMouseUp(this, button, shift, x, y); });
    };
}

bool TCheckBox::Checked() const
{
    return m_box->Checked();
}

void TCheckBox::SetChecked(bool checked)
{
    m_box->SetChecked(checked);
}

void TCheckBox::CaptionChanged()
{
    m_box->SetCaption(Caption());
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
