#pragma once

// The system's own user-interface declarations, with nothing of them that the component
// library's names would collide with.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

// The component library names the font character sets as constants of the same values.
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef SYMBOL_CHARSET
#undef OEM_CHARSET
