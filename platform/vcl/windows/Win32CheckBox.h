#pragma once

#include "platform/vcl/native/NativeCheckBox.h"
#include "platform/vcl/windows/Win32Control.h"

// The system's check box that does not flip itself (BS_CHECKBOX): it reports a click
// (BN_CLICKED, inside its left release over it, or for Space) and the box flips its own
// mark. The control is subclassed to see each press before the system's control does and
// each release after it, which gives the click sequence: press, flip and click, release.
class Win32CheckBox : public Win32Control<NativeCheckBox> {
public:
    Win32CheckBox();

    bool Checked() const override { return m_checked; }
    void SetChecked(bool checked) override;
    void SetCaption(const std::string& caption) override;

protected:
    bool Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool Press(TMouseButton button, bool doubleClick, WPARAM wParam, LPARAM lParam);
    bool Release(TMouseButton button, UINT message, WPARAM wParam, LPARAM lParam);
    static TShiftState Shift(WPARAM keys, bool doubleClick);

    // The button whose press is under way, and whether OnMouseDown cancelled it.
    int m_pressed { -1 };
    bool m_cancelled { false };
    bool m_checked { false };
};
