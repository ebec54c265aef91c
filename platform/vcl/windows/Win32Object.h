#pragma once

#include "platform/vcl/windows/Win32Api.h"

// A native object of the Win32 back end that owns a window of the system: a form's window
// or a control. The window knows its object, so that the notifications a parent receives
// from a child (commands, colour requests, drawing requests) go back to the child's object.
class Win32Object {
public:
    virtual ~Win32Object() = default;

    HWND Handle() const { return m_handle; }
    static Win32Object* Of(HWND handle);

    // A notification about this object that its parent window received; true, with the
    // message's result, when the object handled it.
    virtual bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Hands a notification that a parent window received to the child it is about.
    static bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // What the object's children that do not fill their background show through.
    virtual HBRUSH BackgroundBrush() const;

protected:
    void Attach(HWND handle);
    void Detach();

    HWND m_handle { nullptr };
};
