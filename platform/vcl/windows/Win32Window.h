#pragma once

#include "platform/vcl/native/NativeWindow.h"
#include "platform/vcl/windows/Win32Object.h"

class Win32MenuNode;

// A form's top-level window: a window class of its own, client bounds turned into frame
// bounds by the system (AdjustWindowRectEx), the menu bar, Tab, Enter and Escape through the
// dialog manager, and the control that had the focus given back when it is activated again.
// Its bounds are the component side's pixels, the system's in proportion to the screen's
// density.
class Win32Window : public NativeWindow, public Win32Object {
public:
    Win32Window();
    ~Win32Window() override;

    // The form window that holds a control, if any.
    static Win32Window* Holding(HWND control);
    // The windows whose messages the dialog manager sees first.
    static bool IsFormWindow(HWND handle);

    void RememberFocus(HWND control) { m_focus = control; }
    void ReplaceRememberedFocus(HWND old, HWND fresh);

    void SetParent(NativeControl*) override { }
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont&) override { }
    void SetColor(TColor color, bool fill) override;
    void SetCursor(TCursor) override { }
    void SetContextMenu(bool) override { }
    bool TakesTabFocus() const override { return false; }
    bool CanFocus() const override { return false; }
    bool Focused() const override;
    void SetFocus() override;
    void SetTabOrderAfter(NativeControl&) override { }
    // A window's name for a screen reader is its title.
    void SetAccessibleName(const std::string&) override { }
    void SetAccessibleDescription(const std::string&) override { }

    void SetTitle(const std::string& title) override;
    void SetMenu(NativeMenuItem* menu) override;
    int MenuBarHeight() const override;
    void SetFrame(const NativeFrame& frame) override;
    void SetSecondary(bool secondary) override;
    int FrameWidth() const override;
    int FrameHeight() const override;
    void Move(int left, int top) override;
    void ResizeClient(int width, int height) override;
    void PlaceFrame(int left, int top, int width, int height) override;
    void FollowActiveWindowsScreen() override;
    bool Shown() const override;
    void ShowInState(TWindowState state) override;
    TWindowState State() const override;
    void Hide() override;
    bool Active() const override;
    void Activate() override;
    void BringToFront() override;
    bool HasFocusedControl() const override;
    // The system leaves an owned window that was minimised on its own as it is when its
    // owner comes back.
    void StayMinimized() override { ShowInState(wsMinimized); }

    HBRUSH BackgroundBrush() const override { return m_brush; }
    // The menu bar changed: the frame keeps the client area's size.
    void MenuChanged();

private:
    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool Command(WPARAM wParam, LPARAM lParam);
    int DeviceMenuBarHeight() const;
    SIZE FrameFor(int width, int height) const;
    // In the screen's pixels.
    void SetFrameBounds(int left, int top, int width, int height);
    void MoveFrame(int left, int top);
    int ShowCommand(TWindowState state);

    Win32MenuNode* m_menu { nullptr };
    HWND m_focus { nullptr };
    HBRUSH m_brush { nullptr };
    bool m_minimized { false };
    bool m_secondary { false };
};
