#pragma once

#include "platform/vcl/native/NativeLabel.h"
#include "platform/vcl/windows/Win32Control.h"

// The system's STATIC text, taking the mouse (SS_NOTIFY) so that a left press and release
// over it is a click; with accelerator characters off it shows "&" as it is (SS_NOPREFIX).
class Win32Label : public Win32Control<NativeLabel> {
public:
    Win32Label();

    void SetCaption(const std::string& caption) override;
    bool ShowAccelChar() const override { return m_showAccelChar; }
    void SetShowAccelChar(bool show) override;
    void FitToText() override;

protected:
    bool Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool m_pressed { false };
    bool m_showAccelChar { true };
};
