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

// The layer's own searches (platform/win32/HeldFolder.h) are searches of the system that
// also know the entry they reported last, so that it can be written without naming it
// again: the program's FindNextFileA and FindClose go through the layer, which hands the
// system's own searches on unchanged.
BOOL AttriboxFindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData);
BOOL AttriboxFindClose(HANDLE hFindFile);
#define FindNextFileA AttriboxFindNextFileA
#define FindClose AttriboxFindClose

// The system's message text for an error code, in the user's language, without the line
// break the system ends it with; "Error N" for a code the system has no text for.
std::string SysErrorMessage(DWORD errorCode);
