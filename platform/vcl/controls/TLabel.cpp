#include "platform/vcl/controls/TLabel.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/qt/LabelWidget.h"
#include "platform/vcl/qt/QtConversions.h"

TLabel::TLabel(TComponent* owner)
    : TControl(owner)
    , m_label(new LabelWidget)
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->SetShowAccelChar(true);
    AttachWidget(m_label);
    m_label->OnClick = [this] {
        if (OnClick)
            GuardedCall([this] { OnClick(this); });
    };
}

void TLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    ColorChanged();
}

bool TLabel::ShowAccelChar() const
{
    return m_label->ShowAccelChar();
}

void TLabel::SetShowAccelChar(bool show)
{
    m_label->SetShowAccelChar(show);
    AdjustSize();
}

void TLabel::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    AdjustSize();
}

void TLabel::CaptionChanged()
{
    m_label->setText(ToQString(Caption()));
    AdjustSize();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::ColorChanged()
{
    SetBackgroundColor(*m_label, QPalette::Window, ToQColor(Color()));
    m_label->setAutoFillBackground(!m_transparent);
}

void TLabel::AdjustSize()
{
    if (m_autoSize)
        m_label->resize(m_label->sizeHint());
}

const PropertyList& TLabel::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
                                               .String("Caption", &TLabel::SetCaption)
                                               .Boolean("AutoSize", &TLabel::SetAutoSize)
                                               .Boolean("Transparent", &TLabel::SetTransparent)
                                               .Event("OnClick", &TLabel::OnClick);
    return properties;
}
