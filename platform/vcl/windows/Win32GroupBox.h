#pragma once

#include "platform/vcl/native/NativeGroupBox.h"
#include "platform/vcl/windows/Win32Control.h"

// The system's group box (BS_GROUPBOX). It is the parent of the controls in it, so it
// hands their notifications back to them, and the dialog manager looks inside it for the
// next control in tab order (WS_EX_CONTROLPARENT).
class Win32GroupBox : public Win32Control<NativeGroupBox> {
public:
    Win32GroupBox();

    void SetCaption(const std::string& caption) override;

protected:
    bool Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
