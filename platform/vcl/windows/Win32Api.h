#pragma once

// The system's own user-interface declarations, with nothing of them that the component
// library's names would collide with: <windows.h> as the whole Windows build includes it.
#include "platform/win32/Windows.h"

#include <commctrl.h>
#include <windowsx.h>

// The component library names the font character sets as constants of the same values.
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef SYMBOL_CHARSET
#undef OEM_CHARSET
