#include "platform/vcl/windows/Win32Window.h"

#include "platform/vcl/windows/Win32Application.h"
#include "platform/vcl/windows/Win32MenuItem.h"
#include "platform/vcl/windows/Win32Support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<Win32Window*>& Windows()
{
    static std::vector<Win32Window*> windows;
    return windows;
}

// The process's show command, used by the first show of the main window: a shortcut
// that starts the program minimised or maximised says so here.
int StartupShowCommand()
{
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

bool g_startupShowUsed = false;

}

Win32Window::Win32Window()
{
    // Each form has a window class of its own, as the VCL's forms do.
    static int count = 0;
    std::string className = "attribox.Form" + std::to_string(++count);
    WNDCLASSEXA kind {};
    kind.cbSize = sizeof kind;
    kind.style = CS_DBLCLKS;
    kind.lpfnWndProc = Procedure;
    kind.hInstance = ProgramInstance();
    kind.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    kind.hIcon = Win32Application::BigIcon();
    kind.hIconSm = Win32Application::SmallIcon();
    kind.lpszClassName = className.c_str();
    RegisterClassExA(&kind);
    m_brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HWND handle = CreateWindowExA(WS_EX_CONTROLPARENT, className.c_str(), "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, ProgramInstance(), nullptr);
    Attach(handle);
    Windows().push_back(this);
}

Win32Window::~Win32Window()
{
    std::erase(Windows(), this);
    HWND handle = m_handle;
    // The menu bar is the menu's own: the window must not destroy it with itself.
    ::SetMenu(handle, nullptr);
    if (m_menu != nullptr)
        m_menu->AttachTo(nullptr);
    Detach();
    DestroyWindow(handle);
    DeleteObject(m_brush);
}

Win32Window* Win32Window::Holding(HWND control)
{
    return dynamic_cast<Win32Window*>(Of(GetAncestor(control, GA_ROOT)));
}

bool Win32Window::IsFormWindow(HWND handle)
{
    return dynamic_cast<Win32Window*>(Of(handle)) != nullptr;
}

void Win32Window::ReplaceRememberedFocus(HWND old, HWND fresh)
{
    if (m_focus == old)
        m_focus = fresh;
}

int Win32Window::Left() const
{
    RECT frame;
    GetWindowRect(m_handle, &frame);
    return LogicalPixels(frame.left);
}

int Win32Window::Top() const
{
    RECT frame;
    GetWindowRect(m_handle, &frame);
    return LogicalPixels(frame.top);
}

int Win32Window::Width() const
{
    RECT client;
    GetClientRect(m_handle, &client);
    return LogicalPixels(client.right);
}

int Win32Window::Height() const
{
    RECT client;
    GetClientRect(m_handle, &client);
    return LogicalPixels(client.bottom + DeviceMenuBarHeight());
}

int Win32Window::DeviceMenuBarHeight() const
{
    return m_menu != nullptr ? GetSystemMetrics(SM_CYMENU) : 0;
}

// The frame, in the screen's pixels, around a client area and menu bar of the component
// side's size.
SIZE Win32Window::FrameFor(int width, int height) const
{
    RECT bounds { 0, 0, std::max(DevicePixels(width), 1), std::max(DevicePixels(height) - DeviceMenuBarHeight(), 1) };
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongPtrA(m_handle, GWL_STYLE)), m_menu != nullptr,
        static_cast<DWORD>(GetWindowLongPtrA(m_handle, GWL_EXSTYLE)));
    return { bounds.right - bounds.left, bounds.bottom - bounds.top };
}

// A minimised or maximised window keeps these as the bounds it is restored to.
void Win32Window::SetFrameBounds(int left, int top, int width, int height)
{
    if (IsIconic(m_handle) || IsZoomed(m_handle)) {
        WINDOWPLACEMENT placement {};
        placement.length = sizeof placement;
        GetWindowPlacement(m_handle, &placement);
        placement.rcNormalPosition = { left, top, left + width, top + height };
        placement.showCmd = IsIconic(m_handle) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED;
        SetWindowPlacement(m_handle, &placement);
        return;
    }
    SetWindowPos(m_handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetBounds(int left, int top, int width, int height)
{
    SIZE frame = FrameFor(width, height);
    SetFrameBounds(DevicePixels(left), DevicePixels(top), frame.cx, frame.cy);
}

void Win32Window::SetVisible(bool visible)
{
    if (visible)
        ShowInState(wsNormal);
    else
        Hide();
}

void Win32Window::SetEnabled(bool enabled)
{
    EnableWindow(m_handle, enabled);
}

void Win32Window::SetColor(TColor color, bool)
{
    DeleteObject(m_brush);
    m_brush = CreateSolidBrush(ColorRef(color));
    InvalidateRect(m_handle, nullptr, TRUE);
}

bool Win32Window::Focused() const
{
    return GetFocus() == m_handle;
}

void Win32Window::SetFocus()
{
    ::SetFocus(m_handle);
}

void Win32Window::SetTitle(const std::string& title)
{
    SetWindowTextA(m_handle, title.c_str());
}

void Win32Window::SetMenu(NativeMenuItem* menu)
{
    int width = Width();
    int height = Height();
    if (m_menu != nullptr)
        m_menu->AttachTo(nullptr);
    m_menu = dynamic_cast<Win32MenuNode*>(menu);
    if (m_menu != nullptr)
        m_menu->AttachTo(this);
    MenuChanged();
    ResizeClient(width, height);
}

void Win32Window::MenuChanged()
{
    ::SetMenu(m_handle, m_menu != nullptr ? m_menu->MenuHandle() : nullptr);
    DrawMenuBar(m_handle);
}

int Win32Window::MenuBarHeight() const
{
    return LogicalPixels(DeviceMenuBarHeight());
}

void Win32Window::SetFrame(const NativeFrame& frame)
{
    int width = Width();
    int height = Height();
    LONG_PTR style = GetWindowLongPtrA(m_handle, GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_POPUP);
    if (frame.titleBar) {
        style |= WS_CAPTION;
        if (frame.systemMenu)
            style |= WS_SYSMENU;
        if (frame.minimizeBox)
            style |= WS_MINIMIZEBOX;
        if (frame.maximizeBox)
            style |= WS_MAXIMIZEBOX;
    } else {
        style |= WS_POPUP;
    }
    if (frame.resizable)
        style |= WS_THICKFRAME;
    SetWindowLongPtrA(m_handle, GWL_STYLE, style);
    LONG_PTR exStyle = GetWindowLongPtrA(m_handle, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP | WS_EX_DLGMODALFRAME);
    if (frame.helpBox && !frame.minimizeBox && !frame.maximizeBox)
        exStyle |= WS_EX_CONTEXTHELP;
    if (!frame.resizable && frame.titleBar)
        exStyle |= WS_EX_DLGMODALFRAME;
    SetWindowLongPtrA(m_handle, GWL_EXSTYLE, exStyle);
    SIZE outer = FrameFor(width, height);
    SetWindowPos(m_handle, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32Window::SetSecondary(bool secondary)
{
    m_secondary = secondary;
    HWND owner = nullptr;
    if (secondary) {
        auto main = std::find_if(Windows().begin(), Windows().end(), [](Win32Window* window) { return !window->m_secondary; });
        if (main != Windows().end())
            owner = (*main)->m_handle;
    }
    // An owned window has no taskbar entry, stays above its owner and is hidden with it
    // when the owner is minimised.
    SetWindowLongPtrA(m_handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

int Win32Window::FrameWidth() const
{
    RECT frame;
    GetWindowRect(m_handle, &frame);
    return LogicalPixels(frame.right - frame.left);
}

int Win32Window::FrameHeight() const
{
    RECT frame;
    GetWindowRect(m_handle, &frame);
    return LogicalPixels(frame.bottom - frame.top);
}

void Win32Window::Move(int left, int top)
{
    MoveFrame(DevicePixels(left), DevicePixels(top));
}

void Win32Window::MoveFrame(int left, int top)
{
    SetWindowPos(m_handle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::ResizeClient(int width, int height)
{
    SIZE outer = FrameFor(width, height);
    RECT frame;
    GetWindowRect(m_handle, &frame);
    SetFrameBounds(frame.left, frame.top, outer.cx, outer.cy);
}

void Win32Window::PlaceFrame(int left, int top, int width, int height)
{
    SetFrameBounds(DevicePixels(left), DevicePixels(top), DevicePixels(width), DevicePixels(height));
}

void Win32Window::FollowActiveWindowsScreen()
{
    HWND active = GetActiveWindow();
    if (active == nullptr || active == m_handle)
        return;
    HMONITOR there = MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST);
    HMONITOR here = MonitorFromWindow(m_handle, MONITOR_DEFAULTTONEAREST);
    if (there == here)
        return;
    MONITORINFO from {};
    MONITORINFO to {};
    from.cbSize = to.cbSize = sizeof(MONITORINFO);
    GetMonitorInfoA(here, &from);
    GetMonitorInfoA(there, &to);
    RECT frame;
    GetWindowRect(m_handle, &frame);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    int left = to.rcWork.left + (frame.left - from.rcWork.left);
    int top = to.rcWork.top + (frame.top - from.rcWork.top);
    left = std::max(std::min(left, static_cast<int>(to.rcWork.right) - width), static_cast<int>(to.rcWork.left));
    top = std::max(std::min(top, static_cast<int>(to.rcWork.bottom) - height), static_cast<int>(to.rcWork.top));
    MoveFrame(left, top);
}

bool Win32Window::Shown() const
{
    return IsWindowVisible(m_handle) != FALSE;
}

int Win32Window::ShowCommand(TWindowState state)
{
    bool first = !g_startupShowUsed && !m_secondary;
    if (first)
        g_startupShowUsed = true;
    int startup = first ? StartupShowCommand() : SW_SHOWDEFAULT;
    if (startup == SW_SHOWMINNOACTIVE)
        return SW_SHOWMINNOACTIVE;
    switch (state) {
    case wsMinimized:
        return SW_SHOWMINIMIZED;
    case wsMaximized:
        return SW_SHOWMAXIMIZED;
    case wsNormal:
        break;
    }
    return startup == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

void Win32Window::ShowInState(TWindowState state)
{
    if (!Shown()) {
        ShowWindow(m_handle, ShowCommand(state));
        return;
    }
    if (State() == state)
        return;
    ShowWindow(m_handle, state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE
                                                                                   : SW_RESTORE);
}

TWindowState Win32Window::State() const
{
    if (IsIconic(m_handle))
        return wsMinimized;
    if (IsZoomed(m_handle))
        return wsMaximized;
    return wsNormal;
}

void Win32Window::Hide()
{
    ShowWindow(m_handle, SW_HIDE);
}

bool Win32Window::Active() const
{
    return GetActiveWindow() == m_handle;
}

void Win32Window::Activate()
{
    SetForegroundWindow(m_handle);
    SetActiveWindow(m_handle);
}

void Win32Window::BringToFront()
{
    SetWindowPos(m_handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Activate();
}

bool Win32Window::HasFocusedControl() const
{
    HWND focus = GetFocus();
    if (focus != nullptr && focus != m_handle && IsChild(m_handle, focus))
        return true;
    return m_focus != nullptr && IsWindow(m_focus) && IsChild(m_handle, m_focus);
}

bool Win32Window::Command(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    if (lParam != 0)
        return false;
    // Enter and Escape that no control took, as the dialog manager reports them.
    if ((id == IDOK || id == IDCANCEL) && HIWORD(wParam) == BN_CLICKED) {
        ModifierKeys held = HeldModifiers();
        bool modified = held.shift || held.ctrl || held.alt;
        if (OnKey)
            CallSafely([&] { OnKey(id == IDOK ? NativeKey::Enter : NativeKey::Escape, modified); });
        return true;
    }
    if (HIWORD(wParam) == 0)
        return Win32MenuNode::Choose(static_cast<UINT>(id), false);
    return false;
}

LRESULT Win32Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (Win32Object::ReflectToChild(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        if (Command(wParam, lParam))
            return 0;
        break;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(m_handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, m_brush);
        return 1;
    }
    case WM_CLOSE:
        if (OnCloseRequest)
            CallSafely(OnCloseRequest);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(m_handle, focus))
                m_focus = focus;
        } else if (m_focus != nullptr && IsWindow(m_focus) && IsChild(m_handle, m_focus) && !IsIconic(m_handle)) {
            ::SetFocus(m_focus);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (m_focus != nullptr && IsWindow(m_focus) && IsChild(m_handle, m_focus)) {
            ::SetFocus(m_focus);
            return 0;
        }
        break;
    case WM_SIZE: {
        bool minimized = wParam == SIZE_MINIMIZED;
        if (minimized != m_minimized) {
            m_minimized = minimized;
            if (OnMinimizedChange)
                CallSafely([&] { OnMinimizedChange(minimized); });
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(m_handle, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Window* window = dynamic_cast<Win32Window*>(Of(handle));
    if (window == nullptr)
        return DefWindowProcA(handle, message, wParam, lParam);
    return window->Dispatch(message, wParam, lParam);
}
