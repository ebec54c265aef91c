#pragma once

#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"
#include "platform/vcl/values/TFont.h"
#include "platform/vcl/windows/Win32Api.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// What the native objects of the Win32 back end share: the program's module, colours,
// fonts and cursors in the system's terms, the hidden window that holds controls that have
// no parent yet and that runs posted work, and the one way a window procedure calls into
// the component side.

HINSTANCE ProgramInstance();

COLORREF ColorRef(TColor color);

// The screen's density in dots per inch, as the program finds it when its first form is
// made. The component side lays the forms out in pixels at 96 dpi; the system's windows
// get them in proportion to the density, as the Linux build's toolkit shows them.
int ScreenDpi();
// A length in the component side's pixels in the screen's, and back, to the nearest pixel.
int DevicePixels(int pixels);
int LogicalPixels(int devicePixels);

// A font as the system makes it: the height in points at the screen's density.
HFONT MakeFont(const TFont& font);

HCURSOR CursorOf(TCursor cursor);

// A number for a new child control, unique in the program and apart from the dialog
// commands (IDOK, IDCANCEL) and the menu commands.
int NextControlId();

// A hidden top-level window: the parent of every control that is placed nowhere, and the
// window that runs work posted for later.
HWND ParkingWindow();

// Runs action from the message loop, once the message being handled is done.
void Post(std::function<void()> action);

// Runs a callback of the component side from inside a window procedure. An exception must
// not unwind through the system's frames: it is kept and thrown again by the message loop
// once the message's dispatch has returned.
void CallSafely(const std::function<void()>& callback);
void RethrowKept();

// The shift state of the keyboard's modifier keys now.
struct ModifierKeys {
    bool shift { false };
    bool ctrl { false };
    bool alt { false };
};
ModifierKeys HeldModifiers();

// The bytes of a resource path (the program's pictures and stored forms are RCDATA
// resources named by their path, ":/forms/Unit1.dfm") or else of a file, at most maxBytes.
std::optional<std::string> ReadProgramResource(const std::string& path, std::size_t maxBytes);

// Windows' text is in the ANSI code page, as the component side's is on this system.
std::string WindowText(HWND window);
