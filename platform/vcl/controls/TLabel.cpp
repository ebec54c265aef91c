#include "platform/vcl/controls/TLabel.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeLabel.h"
#include "platform/vcl/values/PropertyList.h"

TLabel::TLabel(TComponent* owner)
    : TControl(owner)
{
    std::unique_ptr<NativeLabel> label = NativeBackEnd::Get().MakeLabel();
    m_label = label.get();
    m_label->SetShowAccelChar(true);
    AttachNative(std::move(label));
    m_label->Clickable = [this] { return static_cast<bool>(OnClick); };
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
    m_label->SetCaption(Caption());
    AdjustSize();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::ColorChanged()
{
    m_label->SetColor(Color(), !m_transparent);
}

void TLabel::AdjustSize()
{
    if (m_autoSize)
        m_label->FitToText();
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
