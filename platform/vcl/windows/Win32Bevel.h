#pragma once

#include "platform/vcl/native/NativeBevel.h"
#include "platform/vcl/windows/Win32Control.h"

// A box of one-pixel lines drawn in the button shadow and highlight colours, on an
// owner-drawn STATIC.
class Win32Bevel : public Win32Control<NativeBevel> {
public:
    Win32Bevel();

    void SetRaised(bool raised) override;

protected:
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool m_raised { false };
};
