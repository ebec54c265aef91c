#include "platform/vcl/controls/TBevel.h"

#include "platform/vcl/controls/PropertyList.h"

#include "platform/vcl/qt/BevelWidget.h"

TBevel::TBevel(TComponent* owner)
    : TControl(owner)
    , m_bevel(new BevelWidget)
{
    AttachWidget(m_bevel);
}

void TBevel::SetStyle(TBevelStyle style)
{
    m_style = style;
    m_bevel->SetRaised(style == bsRaised);
}

const PropertyList& TBevel::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
                                               .Only("Shape", PropertyList::Kind::Name, "bsBox")
                                               .Name("Style", &TBevel::SetStyle, { { "bsLowered", bsLowered }, { "bsRaised", bsRaised } });
    return properties;
}
