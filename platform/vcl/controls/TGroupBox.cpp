#include "platform/vcl/controls/TGroupBox.h"

#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/controls/QtConversions.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner)
    , m_box(new QGroupBox)
{
    m_box->setFocusPolicy(Qt::NoFocus);
    AttachWidget(m_box);
}

void TGroupBox::CaptionChanged()
{
    m_box->setTitle(ToQString(Caption()));
}

const PropertyList& TGroupBox::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TWinControl::StoredProperties())
        .String("Caption", &TGroupBox::SetCaption);
    return properties;
}
