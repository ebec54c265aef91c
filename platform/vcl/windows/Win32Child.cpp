#include "platform/vcl/windows/Win32Child.h"

#include "platform/vcl/values/TFont.h"
#include "platform/vcl/windows/Win32Support.h"
#include "platform/vcl/windows/Win32Window.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT_PTR SubclassId = 1;

}

Win32Child::~Win32Child()
{
    if (m_handle != nullptr) {
        HWND handle = m_handle;
        RemoveWindowSubclass(handle, SubclassProcedure, SubclassId);
        Detach();
        DestroyWindow(handle);
    }
    if (m_font != nullptr)
        DeleteObject(m_font);
    if (m_brush != nullptr)
        DeleteObject(m_brush);
}

void Win32Child::Create(const char* className, const std::string& text, DWORD style, DWORD exStyle)
{
    m_className = className;
    HWND handle = CreateWindowExA(exStyle, className, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
        ParkingWindow(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), ProgramInstance(), nullptr);
    Attach(handle);
    Subclass();
    m_brush = CreateSolidBrush(ColorRef(m_color));
}

void Win32Child::Subclass()
{
    SetWindowSubclass(m_handle, SubclassProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (m_font != nullptr)
        SendMessageA(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
}

HWND Win32Child::Recreate(DWORD style, DWORD exStyle)
{
    HWND old = m_handle;
    HWND parent = GetParent(old);
    HWND previous = GetWindow(old, GW_HWNDPREV);
    bool focused = GetFocus() == old;
    bool visible = (GetWindowLongPtrA(old, GWL_STYLE) & WS_VISIBLE) != 0;
    bool enabled = IsWindowEnabled(old) != FALSE;
    std::string text = WindowText(old);
    int id = GetDlgCtrlID(old);
    if (GetCapture() == old)
        ReleaseCapture();
    RemoveWindowSubclass(old, SubclassProcedure, SubclassId);
    Detach();

    HWND fresh = CreateWindowExA(exStyle, m_className.c_str(), text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, DevicePixels(m_left),
        DevicePixels(m_top), DevicePixels(m_width), DevicePixels(m_height), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        ProgramInstance(), nullptr);
    Attach(fresh);
    Subclass();
    EnableWindow(fresh, enabled);
    // Back at the old control's place among its siblings, which is its place in the tab order.
    SetWindowPos(fresh, previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (visible)
        ShowWindow(fresh, SW_SHOWNA);
    ShowWindow(old, SW_HIDE);
    if (Win32Window* window = Win32Window::Holding(fresh))
        window->ReplaceRememberedFocus(old, fresh);
    if (focused)
        ::SetFocus(fresh);
    // The old control may be inside one of its own messages: it goes once that is done.
    Post([old] { DestroyWindow(old); });
    return old;
}

void Win32Child::PlaceIn(NativeControl* parent)
{
    Win32Object* object = dynamic_cast<Win32Object*>(parent);
    HWND parentHandle = object != nullptr ? object->Handle() : ParkingWindow();
    ::SetParent(m_handle, parentHandle);
    PlaceWindow();
}

void Win32Child::PlaceAt(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    PlaceWindow();
}

void Win32Child::PlaceWindow() const
{
    SetWindowPos(m_handle, nullptr, DevicePixels(m_left), DevicePixels(m_top), DevicePixels(m_width), DevicePixels(m_height),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Child::Show(bool visible)
{
    ShowWindow(m_handle, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Child::Enable(bool enabled)
{
    EnableWindow(m_handle, enabled);
}

void Win32Child::UseFont(const TFont& font)
{
    HFONT previous = m_font;
    m_font = MakeFont(font);
    m_textColor = ColorRef(font.Color());
    SendMessageA(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    if (previous != nullptr)
        DeleteObject(previous);
}

void Win32Child::UseColor(TColor color, bool fill)
{
    m_color = color;
    m_fill = fill;
    if (m_brush != nullptr)
        DeleteObject(m_brush);
    m_brush = CreateSolidBrush(ColorRef(color));
    InvalidateRect(m_handle, nullptr, TRUE);
}

HBRUSH Win32Child::BackgroundBrush() const
{
    if (!m_fill) {
        Win32Object* parent = Of(GetParent(m_handle));
        return parent != nullptr ? parent->BackgroundBrush() : GetSysColorBrush(COLOR_BTNFACE);
    }
    return m_brush != nullptr ? m_brush : GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT Win32Child::ColorRequest(HDC dc) const
{
    SetTextColor(dc, m_textColor);
    if (m_fill)
        SetBkColor(dc, ColorRef(m_color));
    else
        SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(BackgroundBrush());
}

bool Win32Child::TakesTab() const
{
    return (GetWindowLongPtrA(m_handle, GWL_STYLE) & WS_TABSTOP) != 0;
}

bool Win32Child::CanTakeFocus() const
{
    LONG_PTR style = GetWindowLongPtrA(m_handle, GWL_STYLE);
    return (style & WS_TABSTOP) != 0 && (style & WS_VISIBLE) != 0 && IsWindowEnabled(m_handle);
}

bool Win32Child::HasFocus() const
{
    return GetFocus() == m_handle;
}

void Win32Child::GiveFocus()
{
    Win32Window* window = Win32Window::Holding(m_handle);
    if (window != nullptr)
        window->RememberFocus(m_handle);
    if (window == nullptr || GetActiveWindow() == window->Handle())
        ::SetFocus(m_handle);
}

// The dialog manager walks the controls in their order among their siblings and goes into
// a container (WS_EX_CONTROLPARENT) at its own place: so of the two controls' ancestors
// that are siblings, this one's goes right after the previous one's.
void Win32Child::TabAfter(NativeControl& previous)
{
    Win32Object* object = dynamic_cast<Win32Object*>(&previous);
    if (object == nullptr)
        return;
    std::vector<HWND> before;
    for (HWND window = object->Handle(); window != nullptr; window = GetParent(window))
        before.push_back(window);
    for (HWND window = m_handle; window != nullptr; window = GetParent(window)) {
        HWND parent = GetParent(window);
        auto sibling = std::find_if(before.begin(), before.end(), [parent](HWND other) { return GetParent(other) == parent; });
        if (sibling != before.end()) {
            if (*sibling != window)
                SetWindowPos(window, *sibling, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return;
        }
    }
}

bool Win32Child::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETCURSOR:
        if (m_cursor != crDefault && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(CursorOf(m_cursor));
            result = TRUE;
            return true;
        }
        return false;
    case WM_CONTEXTMENU:
        if (m_contextMenu || m_alwaysContextMenu) {
            int x = GET_X_LPARAM(lParam);
            int y = GET_Y_LPARAM(lParam);
            // From the keyboard: at the control's top-left corner.
            if (x == -1 && y == -1) {
                POINT corner { 0, 0 };
                ClientToScreen(m_handle, &corner);
                x = corner.x;
                y = corner.y;
            }
            CallSafely([&] { ContextMenuRequested(LogicalPixels(x), LogicalPixels(y)); });
            result = 0;
            return true;
        }
        return false;
    default:
        static_cast<void>(wParam);
        return false;
    }
}

LRESULT Win32Child::Base(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefSubclassProc(m_handle, message, wParam, lParam);
}

LRESULT CALLBACK Win32Child::SubclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    Win32Child* child = reinterpret_cast<Win32Child*>(data);
    LRESULT result = 0;
    if (child->m_handle == handle && child->Subclassed(message, wParam, lParam, result))
        return result;
    if (Win32Object::ReflectToChild(message, wParam, lParam, result))
        return result;
    return DefSubclassProc(handle, message, wParam, lParam);
}
