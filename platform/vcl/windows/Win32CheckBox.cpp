#include "platform/vcl/windows/Win32CheckBox.h"

#include "platform/vcl/windows/Win32Support.h"

Win32CheckBox::Win32CheckBox()
{
    Create("BUTTON", "", WS_TABSTOP | BS_CHECKBOX, 0);
}

void Win32CheckBox::SetChecked(bool checked)
{
    m_checked = checked;
    SendMessageA(m_handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32CheckBox::SetCaption(const std::string& caption)
{
    SetWindowTextA(m_handle, caption.c_str());
}

// The keys and buttons that the mouse message says are held.
TShiftState Win32CheckBox::Shift(WPARAM keys, bool doubleClick)
{
    TShiftState shift;
    if ((keys & MK_SHIFT) != 0)
        shift.Include(ssShift);
    if ((keys & MK_CONTROL) != 0)
        shift.Include(ssCtrl);
    if (HeldModifiers().alt)
        shift.Include(ssAlt);
    if ((keys & MK_LBUTTON) != 0)
        shift.Include(ssLeft);
    if ((keys & MK_RBUTTON) != 0)
        shift.Include(ssRight);
    if ((keys & MK_MBUTTON) != 0)
        shift.Include(ssMiddle);
    if (doubleClick)
        shift.Include(ssDouble);
    return shift;
}

// A left press goes to the system's control first, which takes the focus and the mouse;
// a right or middle press takes the mouse alone, so that its release comes here too.
bool Win32CheckBox::Press(TMouseButton button, bool doubleClick, WPARAM wParam, LPARAM lParam)
{
    m_cancelled = false;
    m_pressed = button;
    if (button != mbLeft)
        SetCapture(m_handle);
    bool go = true;
    if (OnMouseDown) {
        TShiftState shift = Shift(wParam, doubleClick);
        CallSafely([&] { go = OnMouseDown(button, shift, LogicalPixels(GET_X_LPARAM(lParam)), LogicalPixels(GET_Y_LPARAM(lParam))); });
    }
    if (!go) {
        // Cancelled: the control lets the button go without a click, and the release of
        // this press is swallowed.
        m_cancelled = true;
        m_pressed = -1;
        if (GetCapture() == m_handle)
            ReleaseCapture();
        SendMessageA(m_handle, BM_SETSTATE, FALSE, 0);
    }
    return go;
}

bool Win32CheckBox::Release(TMouseButton button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_cancelled) {
        m_cancelled = false;
        return true;
    }
    if (m_pressed != button)
        return false;
    if (button == mbLeft)
        Base(message, wParam, lParam);
    else if (GetCapture() == m_handle)
        ReleaseCapture();
    m_pressed = -1;
    if (OnMouseUp) {
        TShiftState shift = Shift(wParam, false);
        CallSafely([&] { OnMouseUp(button, shift, LogicalPixels(GET_X_LPARAM(lParam)), LogicalPixels(GET_Y_LPARAM(lParam))); });
    }
    return true;
}

bool Win32CheckBox::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The system's control takes the focus and the mouse first; a double-click is a
        // press like any other for a box that does not flip itself.
        m_cancelled = false;
        Base(WM_LBUTTONDOWN, wParam, lParam);
        Press(mbLeft, message == WM_LBUTTONDBLCLK, wParam, lParam);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Press(mbRight, message == WM_RBUTTONDBLCLK, wParam, lParam);
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        Press(mbMiddle, message == WM_MBUTTONDBLCLK, wParam, lParam);
        return true;
    case WM_LBUTTONUP:
        return Release(mbLeft, message, wParam, lParam);
    case WM_RBUTTONUP:
        if (Release(mbRight, message, wParam, lParam)) {
            // The context menu the right button asks for still goes to the parent.
            Base(message, wParam, lParam);
            return true;
        }
        return false;
    case WM_MBUTTONUP:
        return Release(mbMiddle, message, wParam, lParam);
    default:
        return Win32Child::Subclassed(message, wParam, lParam, result);
    }
}

bool Win32CheckBox::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        result = ColorRequest(reinterpret_cast<HDC>(wParam));
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == m_handle) {
        SetChecked(!m_checked);
        if (OnClick)
            CallSafely(OnClick);
        return true;
    }
    return false;
}
