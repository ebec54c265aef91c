#include "platform/vcl/controls/TBitBtn.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/ModalHost.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeButton.h"
#include "platform/vcl/values/PropertyList.h"

#include <map>
#include <utility>

namespace {

struct KindSettings {
    const char* caption;
    TModalResult modalResult;
};

// bkCustom leaves the switch for the empty caption and mrNone at the end, and so would a kind that
// has no case.
KindSettings SettingsOf(TBitBtnKind kind)
{
    switch (kind) {
    case bkOK:
        return { "OK", mrOk };
    case bkCancel:
        return { "Cancel", mrCancel };
    case bkCustom:
        break;
    }
    return { "", mrNone };
}

std::map<TBitBtnKind, std::pair<std::string, std::string>>& StockGlyphs()
{
    // Made on the first call, so SetStockGlyph works even before main has begun. bkCancel has no
    // entry until one is set.
    static std::map<TBitBtnKind, std::pair<std::string, std::string>> glyphs {
        { bkOK, { ":/resources/bbok.png", ":/resources/bbok_disabled.png" } },
    };
    return glyphs;
}

}

TBitBtn::TBitBtn(TComponent* owner)
    : TWinControl(owner)
{
    std::unique_ptr<NativeButton> button = NativeBackEnd::Get().MakeButton();
    m_button = button.get();
    AttachNative(std::move(button));
    m_button->OnClick = [this] { Click(); };
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    // A caption of the button's own stays; one that came from the old kind follows the new.
    if (Caption().empty() || Caption() == SettingsOf(m_kind).caption)
        SetCaption(SettingsOf(kind).caption);
    // Changed only after the caption test, which needs the old kind, and before LoadGlyph, which
    // looks up the new one. From bkOK to bkCancel, the caption "OK" becomes "Cancel" but "Save"
    // stays.
    m_kind = kind;
    // Going back to bkCustom keeps the flags and the result that the last kind gave.
    if (kind != bkCustom) {
        m_default = kind == bkOK;
        m_cancel = kind == bkCancel;
        m_modalResult = SettingsOf(kind).modalResult;
    }
    LoadGlyph();
}

void TBitBtn::Click()
{
    if (ModalHost* form = ParentForm())
        form->SetModalResult(m_modalResult);
    if (OnClick)
        GuardedCall([this] { OnClick(this); });
}

void TBitBtn::SetStockGlyph(TBitBtnKind kind, const std::string& path, const std::string& disabledPath)
{
    // Buttons that already have this kind keep their picture until SetKind is called on them
    // again.
    StockGlyphs()[kind] = { path, disabledPath };
}

void TBitBtn::CaptionChanged()
{
    m_button->SetCaption(Caption());
}

void TBitBtn::LoadGlyph()
{
    auto found = StockGlyphs().find(m_kind);
    // A kind without an entry passes empty paths, so the previous kind's picture is not kept.
    if (found == StockGlyphs().end())
        m_button->SetGlyph({}, {});
    else
        m_button->SetGlyph(found->second.first, found->second.second);
}

const PropertyList& TBitBtn::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TWinControl::StoredProperties())
                                               .String("Caption", &TBitBtn::SetCaption)
                                               .Name("Kind", &TBitBtn::SetKind,
                                                   { { "bkCustom", bkCustom }, { "bkOK", bkOK }, { "bkCancel", bkCancel } })
                                               .Boolean("Default", &TBitBtn::SetDefault)
                                               .Boolean("Cancel", &TBitBtn::SetCancel)
                                               .Integer("ModalResult", &TBitBtn::SetModalResult,
                                                   { { "mrNone", mrNone }, { "mrOk", mrOk }, { "mrCancel", mrCancel } })
                                               .Event("OnClick", &TBitBtn::OnClick);
    return properties;
}
