#include "platform/vcl/windows/Win32Button.h"

#include "platform/vcl/windows/Win32Application.h"
#include "platform/vcl/windows/Win32Support.h"

namespace {

constexpr int GlyphSpacing = 4;

void Destroy(HICON& icon)
{
    if (icon != nullptr)
        DestroyIcon(icon);
    icon = nullptr;
}

}

Win32Button::Win32Button()
{
    Create("BUTTON", "", WS_TABSTOP | BS_OWNERDRAW, 0);
}

Win32Button::~Win32Button()
{
    Destroy(m_glyph);
    Destroy(m_disabledGlyph);
}

void Win32Button::SetCaption(const std::string& caption)
{
    SetWindowTextA(m_handle, caption.c_str());
}

void Win32Button::SetGlyph(const std::string& path, const std::string& disabledPath)
{
    Destroy(m_glyph);
    Destroy(m_disabledGlyph);
    m_glyph = Win32Application::PictureIcon(path, m_glyphWidth, m_glyphHeight);
    int width = 0;
    int height = 0;
    m_disabledGlyph = Win32Application::PictureIcon(disabledPath, width, height);
    InvalidateRect(m_handle, nullptr, TRUE);
}

bool Win32Button::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == WM_DRAWITEM) {
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == m_handle) {
        if (OnClick)
            CallSafely(OnClick);
        return true;
    }
    return false;
}

void Win32Button::Draw(const DRAWITEMSTRUCT& item) const
{
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    bool pushed = (item.itemState & ODS_SELECTED) != 0;
    bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    std::string caption = WindowText(m_handle);
    HGDIOBJ previous = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    RECT text { 0, 0, 0, 0 };
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    int textWidth = text.right - text.left;
    int textHeight = text.bottom - text.top;
    // The picture is drawn at the screen's density, as the rest of the button is.
    bool glyph = m_glyph != nullptr;
    int glyphWidth = DevicePixels(m_glyphWidth);
    int glyphHeight = DevicePixels(m_glyphHeight);
    int spacing = DevicePixels(GlyphSpacing);
    int width = textWidth + (glyph ? glyphWidth + (textWidth > 0 ? spacing : 0) : 0);
    int left = box.left + (box.right - box.left - width) / 2 + (pushed ? 1 : 0);
    int middle = box.top + (box.bottom - box.top) / 2 + (pushed ? 1 : 0);
    if (glyph) {
        int top = middle - glyphHeight / 2;
        if (!disabled)
            DrawIconEx(dc, left, top, m_glyph, glyphWidth, glyphHeight, 0, nullptr, DI_NORMAL);
        else if (m_disabledGlyph != nullptr)
            DrawIconEx(dc, left, top, m_disabledGlyph, glyphWidth, glyphHeight, 0, nullptr, DI_NORMAL);
        else
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_glyph), 0, left, top, glyphWidth, glyphHeight, DST_ICON | DSS_DISABLED);
        left += glyphWidth + spacing;
    }
    RECT place { left, middle - textHeight / 2, left + textWidth, middle - textHeight / 2 + textHeight };
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &place, DT_SINGLELINE);
    SelectObject(dc, previous);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = box;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}
