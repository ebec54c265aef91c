#include "platform/vcl/controls/TBevel.h"

#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeBevel.h"
#include "platform/vcl/values/PropertyList.h"

TBevel::TBevel(TComponent* owner)
    : TControl(owner)
{
    std::unique_ptr<NativeBevel> bevel = NativeBackEnd::Get().MakeBevel();
    // Taken before the move below, which leaves the unique_ptr null.
    m_bevel = bevel.get();
    AttachNative(std::move(bevel));
}

void TBevel::SetStyle(TBevelStyle style)
{
    m_style = style;
    m_bevel->SetRaised(style == bsRaised);
}

const PropertyList& TBevel::StoredProperties() const
{
    // Built on the first call and shared by every bevel: a copy of the base class's list with this
    // class's entries added.
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
                                               .Only("Shape", PropertyList::Kind::Name, "bsBox")
                                               .Name("Style", &TBevel::SetStyle, { { "bsLowered", bsLowered }, { "bsRaised", bsRaised } });
    return properties;
}
