#include "platform/vcl/windows/Win32Label.h"

#include "platform/vcl/windows/Win32Support.h"

Win32Label::Win32Label()
{
    Create("STATIC", "", SS_LEFT | SS_NOTIFY, 0);
}

void Win32Label::SetCaption(const std::string& caption)
{
    SetWindowTextA(m_handle, caption.c_str());
}

void Win32Label::SetShowAccelChar(bool show)
{
    m_showAccelChar = show;
    LONG_PTR style = GetWindowLongPtrA(m_handle, GWL_STYLE);
    style = show ? style & ~static_cast<LONG_PTR>(SS_NOPREFIX) : style | SS_NOPREFIX;
    SetWindowLongPtrA(m_handle, GWL_STYLE, style);
    InvalidateRect(m_handle, nullptr, TRUE);
}

void Win32Label::FitToText()
{
    std::string text = WindowText(m_handle);
    HDC dc = GetDC(m_handle);
    HGDIOBJ previous = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    RECT bounds { 0, 0, 0, 0 };
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | (m_showAccelChar ? 0 : DT_NOPREFIX));
    SelectObject(dc, previous);
    ReleaseDC(m_handle, dc);
    // Up to a whole pixel of the component side, so that the text is never cut.
    auto covering = [](LONG devicePixels) { return static_cast<int>((devicePixels * 96 + ScreenDpi() - 1) / ScreenDpi()); };
    PlaceAt(LeftOf(), TopOf(), covering(bounds.right - bounds.left), covering(bounds.bottom - bounds.top));
}

bool Win32Label::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        m_pressed = true;
        SetCapture(m_handle);
        result = 0;
        return true;
    case WM_LBUTTONDBLCLK:
        // The second press of a double-click starts no click.
        result = 0;
        return true;
    case WM_LBUTTONUP: {
        if (!m_pressed)
            return false;
        m_pressed = false;
        ReleaseCapture();
        RECT client;
        GetClientRect(m_handle, &client);
        POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        if (PtInRect(&client, at) && OnClick)
            CallSafely(OnClick);
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        m_pressed = false;
        return false;
    default:
        return Win32Child::Subclassed(message, wParam, lParam, result);
    }
}

bool Win32Label::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_CTLCOLORSTATIC)
        return false;
    result = ColorRequest(reinterpret_cast<HDC>(wParam));
    return true;
}
