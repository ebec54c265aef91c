#pragma once

#include "platform/vcl/native/NativeButton.h"
#include "platform/vcl/windows/Win32Control.h"

// An owner-drawn push button (BS_OWNERDRAW): the system's button frame, pushed while held,
// with the glyph left of the caption, the two centred together 4 pixels apart, and the
// focus rectangle while it has the focus. The glyphs are the program's pictures, made
// icons by the system (which reads PNG pictures as icon images).
class Win32Button : public Win32Control<NativeButton> {
public:
    Win32Button();
    ~Win32Button() override;

    void SetCaption(const std::string& caption) override;
    void SetGlyph(const std::string& path, const std::string& disabledPath) override;

protected:
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Draw(const DRAWITEMSTRUCT& item) const;

    HICON m_glyph { nullptr };
    HICON m_disabledGlyph { nullptr };
    int m_glyphWidth { 0 };
    int m_glyphHeight { 0 };
};
