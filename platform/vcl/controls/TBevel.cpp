#include "platform/vcl/controls/TBevel.h"

#include "platform/vcl/controls/PropertyList.h"

#include "platform/vcl/widgets/BevelWidget.h"

TBevel::TBevel(TComponent* owner)
    : TControl(owner)
    , m_bevel(new BevelWidget)
{
    AttachWidget(m_bevel);
}

void TBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    m_bevel->SetLook(m_shape, m_style);
}

void TBevel::SetStyle(TBevelStyle style)
{
    m_style = style;
    m_bevel->SetLook(m_shape, m_style);
}

const PropertyList& TBevel::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
        .Name("Shape", &TBevel::SetShape,
            { { "bsBox", bsBox }, { "bsFrame", bsFrame }, { "bsTopLine", bsTopLine }, { "bsBottomLine", bsBottomLine },
                { "bsLeftLine", bsLeftLine }, { "bsRightLine", bsRightLine }, { "bsSpacer", bsSpacer } })
        .Name("Style", &TBevel::SetStyle, { { "bsLowered", bsLowered }, { "bsRaised", bsRaised } });
    return properties;
}
