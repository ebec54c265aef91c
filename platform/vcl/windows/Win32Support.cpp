#include "platform/vcl/windows/Win32Support.h"

#include "platform/vcl/windows/Win32Object.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

namespace {

constexpr UINT RunPosted = WM_APP + 1;

std::deque<std::function<void()>>& PostedWork()
{
    static std::deque<std::function<void()>> work;
    return work;
}

std::exception_ptr& KeptException()
{
    static std::exception_ptr kept;
    return kept;
}

LRESULT CALLBACK ParkingProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (message == RunPosted) {
        if (!PostedWork().empty()) {
            std::function<void()> action = std::move(PostedWork().front());
            PostedWork().pop_front();
            CallSafely(action);
        }
        return 0;
    }
    if (Win32Object::ReflectToChild(message, wParam, lParam, result))
        return result;
    return DefWindowProcA(handle, message, wParam, lParam);
}

}

HINSTANCE ProgramInstance()
{
    return GetModuleHandleA(nullptr);
}

COLORREF ColorRef(TColor color)
{
    if ((static_cast<std::uint32_t>(color) & 0x80000000u) != 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

int ScreenDpi()
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        int found = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return found > 0 ? found : 96;
    }();
    return dpi;
}

int DevicePixels(int pixels)
{
    return MulDiv(pixels, ScreenDpi(), 96);
}

int LogicalPixels(int devicePixels)
{
    return MulDiv(devicePixels, 96, ScreenDpi());
}

HFONT MakeFont(const TFont& font)
{
    TFontStyles style = font.Style();
    return CreateFontA(-MulDiv(font.Size(), ScreenDpi(), 72), 0, 0, 0, style.Contains(fsBold) ? FW_BOLD : FW_NORMAL,
        style.Contains(fsItalic), style.Contains(fsUnderline), style.Contains(fsStrikeOut), font.Charset(),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name().c_str());
}

HCURSOR CursorOf(TCursor cursor)
{
    return LoadCursorA(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW);
}

int NextControlId()
{
    // Above the dialog commands, below the menu commands' range.
    static int next = 100;
    return next++;
}

HWND ParkingWindow()
{
    static HWND parking = [] {
        WNDCLASSA kind {};
        kind.lpfnWndProc = ParkingProcedure;
        kind.hInstance = ProgramInstance();
        kind.lpszClassName = "attribox.Parking";
        RegisterClassA(&kind);
        return CreateWindowExA(WS_EX_TOOLWINDOW, kind.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ProgramInstance(), nullptr);
    }();
    return parking;
}

void Post(std::function<void()> action)
{
    PostedWork().push_back(std::move(action));
    PostMessageA(ParkingWindow(), RunPosted, 0, 0);
}

void CallSafely(const std::function<void()>& callback)
{
    try {
        callback();
    } catch (...) {
        if (!KeptException())
            KeptException() = std::current_exception();
    }
}

void RethrowKept()
{
    if (std::exception_ptr kept = std::exchange(KeptException(), nullptr))
        std::rethrow_exception(kept);
}

ModifierKeys HeldModifiers()
{
    return { GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0 };
}

std::optional<std::string> ReadProgramResource(const std::string& path, std::size_t maxBytes)
{
    HRSRC found = FindResourceA(nullptr, path.c_str(), MAKEINTRESOURCEA(10));
    if (found != nullptr) {
        HGLOBAL loaded = LoadResource(nullptr, found);
        const char* bytes = static_cast<const char*>(LockResource(loaded));
        if (bytes == nullptr)
            return std::nullopt;
        return std::string(bytes, std::min<std::size_t>(SizeofResource(nullptr, found), maxBytes));
    }
    if (path.starts_with(":"))
        return std::nullopt;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (bytes.size() < maxBytes && ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, std::min<std::size_t>(got, maxBytes - bytes.size()));
    CloseHandle(file);
    return bytes;
}

std::string WindowText(HWND window)
{
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
