#include "platform/vcl/windows/Win32Application.h"

#include "platform/vcl/windows/Win32Support.h"
#include "platform/vcl/windows/Win32Window.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

HICON g_bigIcon = nullptr;
HICON g_smallIcon = nullptr;

unsigned ReadU16(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

unsigned ReadU32(const std::string& bytes, size_t at)
{
    return ReadU16(bytes, at) | ReadU16(bytes, at + 2) << 16;
}

unsigned ReadU32BigEndian(const std::string& bytes, size_t at)
{
    unsigned value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

BOOL CALLBACK DisableShown(HWND window, LPARAM list)
{
    if (Win32Window::IsFormWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK GiveIcon(HWND window, LPARAM)
{
    if (Win32Window::IsFormWindow(window)) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_bigIcon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_smallIcon));
    }
    return TRUE;
}

}

Win32Application::Win32Application()
{
    INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES };
    InitCommonControlsEx(&controls);
    ParkingWindow();
}

void Win32Application::RunLoop()
{
    m_quit = false;
    MSG message;
    while (!m_quit && GetMessageA(&message, nullptr, 0, 0) > 0) {
        HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root == nullptr || !Win32Window::IsFormWindow(root) || !IsDialogMessageA(root, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        RethrowKept();
    }
}

void Win32Application::Quit()
{
    m_quit = true;
    PostQuitMessage(0);
}

std::string Win32Application::ExeName() const
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32Application::Name() const
{
    std::string name = ExeName();
    name = name.substr(name.find_last_of("\\/") + 1);
    return name.substr(0, name.rfind('.'));
}

void Win32Application::SetIcon(const std::string& path)
{
    int width = 0;
    int height = 0;
    HICON previousBig = std::exchange(g_bigIcon, PictureIcon(path, width, height, GetSystemMetrics(SM_CXICON)));
    HICON previousSmall = std::exchange(g_smallIcon, PictureIcon(path, width, height, GetSystemMetrics(SM_CXSMICON)));
    EnumThreadWindows(GetCurrentThreadId(), GiveIcon, 0);
    for (HICON previous : { previousBig, previousSmall }) {
        if (previous != nullptr)
            DestroyIcon(previous);
    }
}

HICON Win32Application::BigIcon()
{
    return g_bigIcon;
}

HICON Win32Application::SmallIcon()
{
    return g_smallIcon;
}

HICON Win32Application::PictureIcon(const std::string& path, int& width, int& height, int wantedSize)
{
    if (path.empty())
        return nullptr;
    std::optional<std::string> bytes = ReadProgramResource(path, 16 * 1024 * 1024);
    if (!bytes || bytes->size() < 24)
        return nullptr;
    const std::string& data = *bytes;
    size_t offset = 0;
    size_t size = data.size();
    if (data.compare(0, 4, std::string("\0\0\1\0", 4)) == 0 && data.size() >= 22) {
        // An icon file: its first image, whose bitmap the system reads as an icon resource.
        width = static_cast<unsigned char>(data[6]) == 0 ? 256 : static_cast<unsigned char>(data[6]);
        height = static_cast<unsigned char>(data[7]) == 0 ? 256 : static_cast<unsigned char>(data[7]);
        size = ReadU32(data, 14);
        offset = ReadU32(data, 18);
        if (offset > data.size() || size > data.size() - offset)
            return nullptr;
    } else if (data.compare(1, 3, "PNG") == 0) {
        width = static_cast<int>(ReadU32BigEndian(data, 16));
        height = static_cast<int>(ReadU32BigEndian(data, 20));
    } else {
        return nullptr;
    }
    int drawnWidth = wantedSize > 0 ? wantedSize : width;
    int drawnHeight = wantedSize > 0 ? wantedSize : height;
    return CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(data.data() + offset)), static_cast<DWORD>(size),
        TRUE, 0x00030000, drawnWidth, drawnHeight, LR_DEFAULTCOLOR);
}

void Win32Application::RunModal(const std::function<void()>& step)
{
    // A press in progress ends without a click.
    if (HWND capture = GetCapture())
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableShown, reinterpret_cast<LPARAM>(&disabled));
    struct Restore {
        std::vector<HWND>& disabled;
        HWND active;
        HWND focus;
        ~Restore()
        {
            for (HWND window : disabled)
                EnableWindow(window, TRUE);
            if (active != nullptr && IsWindow(active))
                SetActiveWindow(active);
            if (focus != nullptr && IsWindow(focus))
                SetFocus(focus);
        }
    } restore { disabled, active, focus };
    step();
}
