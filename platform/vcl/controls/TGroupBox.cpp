#include "platform/vcl/controls/TGroupBox.h"

#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeGroupBox.h"
#include "platform/vcl/values/PropertyList.h"

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner)
{
    std::unique_ptr<NativeGroupBox> box = NativeBackEnd::Get().MakeGroupBox();
    m_box = box.get();
    AttachNative(std::move(box));
}

void TGroupBox::CaptionChanged()
{
    m_box->SetCaption(Caption());
}

const PropertyList& TGroupBox::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TWinControl::StoredProperties())
                                               .String("Caption", &TGroupBox::SetCaption);
    return properties;
}
