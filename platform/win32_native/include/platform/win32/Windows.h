#pragma once

// On Windows the program's Win32 file calls are the system's own: this header stands
// where the POSIX layer's does, so that the program's includes name one header for both.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

// The system's message text for an error code, in the user's language, without the line
// break the system ends it with; "Error N" for a code the system has no text for.
std::string SysErrorMessage(DWORD errorCode);
