#include "platform/vcl/controls/TGroupBox.h"

#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/qt/QtConversions.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner)
    , m_box(new QGroupBox)
{
    m_box->setFocusPolicy(Qt::NoFocus);
    // The platform's frame: an etched line whose top runs through the caption, broken
    // behind it a few pixels in from the left, with no panel of its own. The style is the
    // box's alone; the controls inside keep the application's.
    if (QStyle* style = QStyleFactory::create("Windows")) {
        style->setParent(m_box);
        m_box->setStyle(style);
    }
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
