#pragma once

#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/values/TWindowState.h"

#include <functional>
#include <string>

class NativeMenuItem;

// The keys a window hears of that no control took and that a form may use.
enum class NativeKey {
    Enter,
    Escape,
    Other,
};

// What a window's frame shows: none at all, or a title bar with the close box and system
// menu, and the minimise, maximise and help boxes as asked.
struct NativeFrame {
    bool titleBar { true };
    bool systemMenu { true };
    bool minimizeBox { true };
    bool maximizeBox { true };
    bool helpBox { false };
    bool resizable { true };
};

// A top-level window of the program with a menu bar above its client area. NativeControl's
// Left and Top are the frame's position, its Width and Height the client area's, menu bar
// included; the frame's size is known once the window manager has drawn it. A close
// request goes to OnCloseRequest, which decides: the window never closes by itself.
class NativeWindow : public NativeControl {
public:
    virtual void SetTitle(const std::string& title) = 0;
    // The menu whose items the menu bar shows; null removes the menu bar.
    virtual void SetMenu(NativeMenuItem* menu) = 0;
    virtual int MenuBarHeight() const = 0;
    virtual void SetFrame(const NativeFrame& frame) = 0;
    // A secondary window of the program belongs to the main window: no taskbar entry of
    // its own, kept above the main window and minimised with it.
    virtual void SetSecondary(bool secondary) = 0;

    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    virtual void Move(int left, int top) = 0;
    // Sizes below 1 are taken as 1; a window whose frame is not resizable keeps the size.
    virtual void ResizeClient(int width, int height) = 0;
    // Before the first show: gives the window these outer bounds, once the window manager
    // has said how large its frame will be; does nothing when none says so.
    virtual void PlaceFrame(int left, int top, int width, int height) = 0;
    // Moves the window, at the same offset, to the screen of the program's active window
    // when that is another one, keeping it inside that screen.
    virtual void FollowActiveWindowsScreen() = 0;

    virtual bool Shown() const = 0;
    // Shows the window in the state, restoring, minimising or maximising it if shown.
    virtual void ShowInState(TWindowState state) = 0;
    // The state the window is shown in; asked only of a shown window.
    virtual TWindowState State() const = 0;
    virtual void Hide() = 0;
    virtual bool Active() const = 0;
    virtual void Activate() = 0;
    // Raises the window above the others and activates it.
    virtual void BringToFront() = 0;
    // Whether a control of the window has, or will get on activation, the focus.
    virtual bool HasFocusedControl() const = 0;
    // A secondary window that the user minimised on its own stays minimised while the main
    // window is restored, also when the system restores the two together.
    virtual void StayMinimized() = 0;

    std::function<void()> OnCloseRequest;
    // A key that no control took; modified is true when Shift, Ctrl, Alt or another
    // modifier was held (the keypad is none). Returns true when the form used the key.
    std::function<bool(NativeKey key, bool modified)> OnKey;
    // The window was minimised or restored from minimised, by the user, the window manager
    // or ShowInState.
    std::function<void(bool minimized)> OnMinimizedChange;
};
