#include "platform/vcl/windows/Win32Object.h"

namespace {

const char* const ObjectProperty = "attribox.object";

}

Win32Object* Win32Object::Of(HWND handle)
{
    if (handle == nullptr)
        return nullptr;
    return static_cast<Win32Object*>(GetPropA(handle, ObjectProperty));
}

void Win32Object::Attach(HWND handle)
{
    m_handle = handle;
    SetPropA(handle, ObjectProperty, this);
}

void Win32Object::Detach()
{
    if (m_handle != nullptr)
        RemovePropA(m_handle, ObjectProperty);
    m_handle = nullptr;
}

bool Win32Object::Reflected(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool Win32Object::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    default:
        return false;
    }
    Win32Object* object = Of(child);
    return object != nullptr && object->Reflected(message, wParam, lParam, result);
}

HBRUSH Win32Object::BackgroundBrush() const
{
    return GetSysColorBrush(COLOR_BTNFACE);
}
