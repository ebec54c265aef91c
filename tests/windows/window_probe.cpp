// Prints the program's shown windows and their controls, one a line, for the end-to-end
// test that drives the program through X input (Win32 screen coordinates are X root
// coordinates). Fields are separated by "|":
//   window|CLASS|TITLE|STATE|LEFT|TOP|RIGHT|BOTTOM   a shown top-level window (STATE: normal,
//                                                    minimized or maximized), its client area
//   control|CLASS|TEXT|CHECKED|LEFT|TOP|RIGHT|BOTTOM  a shown control; CHECKED is 1, 0 or -
//   item|INDEX|TEXT|SELECTED|LEFT|TOP|RIGHT|BOTTOM    an item of a list box
//   focus|CLASS|TEXT|-|LEFT|TOP|RIGHT|BOTTOM         the control that has the keyboard focus
#include "platform/vcl/windows/Win32Api.h"

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

void Print(const char* kind, const std::string& a, const std::string& b, const std::string& c, RECT r)
{
    std::printf("%s|%s|%s|%s|%ld|%ld|%ld|%ld\n", kind, a.c_str(), b.c_str(), c.c_str(), r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    std::string kind = ClassOf(control);
    RECT r;
    GetWindowRect(control, &r);
    std::string checked = "-";
    LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    if (kind == "Button" && ((style & 0xF) == BS_CHECKBOX || (style & 0xF) == BS_AUTOCHECKBOX))
        checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    Print("control", kind, TextOf(control), checked, r);
    if (kind == "ListBox") {
        int count = static_cast<int>(SendMessageA(control, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Asked for in the wide form, which Wine carries between processes whole.
            wchar_t wide[1024] = {};
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
            char text[2048] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
            RECT item;
            SendMessageA(control, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
            MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&item), 2);
            Print("item", std::to_string(i), text, SendMessageA(control, LB_GETSEL, i, 0) > 0 ? "1" : "0", item);
        }
    }
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const char* state = IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized"
                                                                          : "normal";
    Print("window", ClassOf(window), TextOf(window), state, client);
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

}

// window_probe.exe start SHOW PROGRAM starts the program with the show command SHOW, as a
// shortcut set to start it minimised or maximised does, and returns at once;
// window_probe.exe close TITLE asks the window with the title to close, as its close box does.
int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "close") {
        HWND window = FindWindowA(nullptr, argv[2]);
        return window != nullptr && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "start") {
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(std::stoi(argv[2]));
        PROCESS_INFORMATION process {};
        if (!CreateProcessA(argv[3], nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return 1;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return 0;
    }
    EnumWindows(PrintWindow, 0);
    GUITHREADINFO input {};
    input.cbSize = sizeof input;
    if (GetGUIThreadInfo(0, &input) && input.hwndFocus != nullptr) {
        RECT r;
        GetWindowRect(input.hwndFocus, &r);
        Print("focus", ClassOf(input.hwndFocus), TextOf(input.hwndFocus), "-", r);
    }
    return 0;
}
