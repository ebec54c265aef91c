#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/windows/Win32Api.h"
#include "platform/vcl/windows/Win32Object.h"
#include "platform/vcl/windows/Win32Support.h"
#include "tests/seam/SeamUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The user of the Win32 back end: each action is the messages the system's control gets
// from the mouse or the keyboard, sent to the control itself, followed by what they posted.
class Win32User : public SeamUser {
public:
    void ShowForm(TForm& form) override
    {
        form.Show();
        HWND window = HandleOf(form);
        for (int i = 0; i < 200 && GetActiveWindow() != window; ++i) {
            Deliver();
            Sleep(10);
        }
        Deliver();
    }

    void Press(TControl& control, TMouseButton button, int x, int y) override
    {
        UINT messages[] = { WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN };
        WPARAM keys[] = { MK_LBUTTON, MK_RBUTTON, MK_MBUTTON };
        SendMessageA(HandleOf(control), messages[button], keys[button], MAKELPARAM(x, y));
        Deliver();
    }

    void Release(TControl& control, TMouseButton button, int x, int y) override
    {
        UINT messages[] = { WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP };
        SendMessageA(HandleOf(control), messages[button], 0, MAKELPARAM(x, y));
        Deliver();
    }

    void PressSpace(TControl& control) override
    {
        HWND handle = HandleOf(control);
        SendMessageA(handle, WM_KEYDOWN, VK_SPACE, 1);
        SendMessageA(handle, WM_CHAR, ' ', 1);
        SendMessageA(handle, WM_KEYUP, VK_SPACE, 0xC0000001);
        Deliver();
    }

    void ClickItem(TListBox& list, int index, TShiftState shift) override
    {
        HWND handle = HandleOf(list);
        RECT item {};
        SendMessageA(handle, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        WPARAM keys = (shift.Contains(ssShift) ? MK_SHIFT : 0) | (shift.Contains(ssCtrl) ? MK_CONTROL : 0);
        SendMessageA(handle, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
        SendMessageA(handle, WM_LBUTTONUP, keys, at);
        Deliver();
    }

    void PressDown(TListBox& list) override
    {
        HWND handle = HandleOf(list);
        SendMessageA(handle, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageA(handle, WM_KEYUP, VK_DOWN, 0xC0000001);
        Deliver();
    }

    // Keyboard input as the keyboard makes it: the system turns each key into its
    // messages, and the message loop into the character.
    void Type(TControl& control, const std::string& text) override
    {
        HWND handle = HandleOf(control);
        SetFocus(handle);
        Deliver();
        for (char character : text) {
            SHORT key = VkKeyScanA(character);
            if (key == -1) {
                ADD_FAILURE() << "no key types " << character;
                return;
            }
            std::vector<INPUT> strokes;
            bool shift = (HIBYTE(key) & 1) != 0;
            if (shift)
                strokes.push_back(Stroke(VK_SHIFT, false));
            strokes.push_back(Stroke(LOBYTE(key), false));
            strokes.push_back(Stroke(LOBYTE(key), true));
            if (shift)
                strokes.push_back(Stroke(VK_SHIFT, true));
            SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
            Deliver();
        }
    }

    void ScrollDown(TListBox& list, int rows) override
    {
        for (int i = 0; i < rows; ++i)
            SendMessageA(HandleOf(list), WM_VSCROLL, SB_LINEDOWN, 0);
        Deliver();
    }

    void PressEnter(TForm& form, bool withCtrl) override { PressDialogKey(form, VK_RETURN, withCtrl); }
    void PressEscape(TForm& form) override { PressDialogKey(form, VK_ESCAPE, false); }

    void CloseWindow(TForm& form) override
    {
        SendMessageA(HandleOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
        Deliver();
    }

    void WhileRunning(std::function<void()> steps) override { Post(std::move(steps)); }

private:
    // The key as the message loop hands it to the dialog manager, from the window itself
    // when no control of it has the focus; Ctrl is held in the thread's keyboard state.
    static void PressDialogKey(TForm& form, WPARAM key, bool withCtrl)
    {
        HWND window = HandleOf(form);
        HWND focus = GetFocus();
        BYTE keys[256];
        GetKeyboardState(keys);
        BYTE ctrl = keys[VK_CONTROL];
        if (withCtrl) {
            keys[VK_CONTROL] |= 0x80;
            SetKeyboardState(keys);
        }
        MSG message {};
        message.hwnd = focus != nullptr && IsChild(window, focus) ? focus : window;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        message.lParam = 1;
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        keys[VK_CONTROL] = ctrl;
        SetKeyboardState(keys);
        Deliver();
    }

    static INPUT Stroke(WORD key, bool up)
    {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    }

    static HWND HandleOf(TControl& control) { return dynamic_cast<Win32Object&>(control.Native()).Handle(); }

    static void Deliver()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
};

}

SeamUser& User()
{
    static Win32User user;
    return user;
}
