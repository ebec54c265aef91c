#include "platform/vcl/windows/Win32GroupBox.h"

Win32GroupBox::Win32GroupBox()
{
    Create("BUTTON", "", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void Win32GroupBox::SetCaption(const std::string& caption)
{
    SetWindowTextA(m_handle, caption.c_str());
}

bool Win32GroupBox::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(m_handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BackgroundBrush());
        result = 1;
        return true;
    }
    default:
        return Win32Child::Subclassed(message, wParam, lParam, result);
    }
}

bool Win32GroupBox::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)
        return false;
    result = ColorRequest(reinterpret_cast<HDC>(wParam));
    return true;
}
