#pragma once

#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/values/Events.h"
#include "platform/vcl/values/TModalResult.h"

#include <string>

class NativeButton;

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
};

// A push button with a picture left of its caption, the two centred together, 4 pixels
// apart. A kind other than bkCustom gives the caption, the picture, Default, Cancel and
// ModalResult (bkOK: "OK", Default on, mrOk). The form clicks its Default button for Enter
// without Shift, Ctrl or Alt and its Cancel button for Escape; Space clicks the focused
// button. A click records ModalResult on the form, then runs OnClick.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* owner);

    TBitBtnKind Kind() const { return m_kind; }
    void SetKind(TBitBtnKind kind);
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult modalResult) { m_modalResult = modalResult; }

    void Click();

    const PropertyList& StoredProperties() const override;

    // The pictures a kind shows, normal and disabled, as resource paths. bkOK starts with
    // ":/resources/bbok.png" and ":/resources/bbok_disabled.png"; a picture that is missing
    // is left out, and without a disabled one the normal one is shown greyed.
    static void SetStockGlyph(TBitBtnKind kind, const std::string& path, const std::string& disabledPath = {});

    TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;

private:
    void LoadGlyph();

    NativeButton* m_button { nullptr };
    TBitBtnKind m_kind { bkCustom };
    TModalResult m_modalResult { mrNone };
    bool m_default { false };
    bool m_cancel { false };
};
