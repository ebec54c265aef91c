#pragma once

#include "platform/win32/Windows.h"

// Calls of this layer beyond the Win32 interface, for a walk through a tree that other
// programs may change while it runs: each folder is held open and its entries are named
// relative to it, so that no path is handed to the kernel whole, a tree of any depth can
// be walked, and a sub-folder is entered only when it is a folder itself, never through
// a symbolic link. A search of this layer knows the entry it reported last, so that it can be
// written without naming it again; it goes on with FindNextFileInA and is closed with
// FindCloseIn, and folders with CloseFolder. A search needs its folder open.

// Opens the folder at path: the folders on the way as the path names them, the last one
// itself only when it is no link. "." is the working folder.
HANDLE OpenFolderA(const char* lpPathName);

// Opens the sub-folder lpName of hFolder, when it is a folder and no link.
HANDLE OpenSubFolderA(HANDLE hFolder, const char* lpName);

// Opens the folder that hFolder was opened from by OpenSubFolderA, provided ".." still
// leads to it; ERROR_PATH_NOT_FOUND when the folder has been moved meanwhile.
HANDLE OpenParentFolder(HANDLE hFolder);

BOOL CloseFolder(HANDLE hFolder);

// Opens the entry that a search reported last, as OpenSubFolderA, provided it still is that
// very entry: ERROR_PATH_NOT_FOUND when another entry has taken its name meanwhile.
HANDLE OpenFoundFolder(HANDLE hFindFile);

// How many more folders and searches the process may hold open at once beside those it
// holds now: each takes a descriptor on POSIX, of which its limit leaves this many free.
DWORD GetHeldFolderRoom();

// The processors this process may run on, for a walk that reads folders side by side.
DWORD GetProcessorCount();

// Starts a search of every entry of hFolder, "." and ".." included, as FindFirstFileA.
HANDLE FindFirstFileInA(HANDLE hFolder, WIN32_FIND_DATAA* lpFindFileData);

// A search that reports the one entry that lpFileName names.
HANDLE FindFileA(const char* lpFileName, WIN32_FIND_DATAA* lpFindFileData);

// ERROR_SUCCESS, or the error of examining the entry that the search reported last,
// which it then reported with the word its name and kind alone give.
DWORD GetFoundFileError(HANDLE hFindFile);

// Replaces the attribute word of the entry that the search reported last, from what the
// search read of it, as SetFileAttributesA does: that entry is not read again, and the
// write changes that entry or nothing. A symbolic link is refused (ERROR_ACCESS_DENIED),
// since a write of it must never reach its target. On Windows FILE_FLAG_OPEN_REPARSE_POINT
// among the bits (as CreateFileA takes it among a new file's) asks for the link's own word
// to be written instead, which fails where the system keeps none for it.
BOOL SetFoundFileAttributesA(HANDLE hFindFile, DWORD dwFileAttributes);

// The next entry of a search that FindFirstFileInA started, as FindNextFileA; a search of
// one entry (FindFileA) has no next one.
BOOL FindNextFileInA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData);

// Closes a search that FindFirstFileInA or FindFileA started.
BOOL FindCloseIn(HANDLE hFindFile);
