#pragma once

#include "platform/win32/Windows.h"
#include "platform/win32/stores/FolderStore.h"

#include <string_view>

// The attribute word of an entry, from the store that its file system keeps it in: the
// word of NTFS itself, or Samba's record (SambaStore.h) everywhere else.

// True for a name that starts with "." other than "." and "..": outside NTFS such an
// entry reads hidden whatever is stored.
bool IsDotName(std::string_view name);

// Reads the word of the entry that statName names relative to the folder dirFd (or
// AT_FDCWD). xattrPath names the same entry for the attribute calls, and ownName is its
// own name; folder tells the store of the entries on the folder's file system, when it
// is known. Returns 0, or the errno of examining the entry itself; a value that cannot
// be read or parsed counts as no value.
int ReadEntryWord(int dirFd, const char* statName, const char* xattrPath, std::string_view ownName,
    const FolderStore& folder, DWORD& word);

// The word of an entry of a folder that can be read but not searched: what its name
// and kind alone tell.
DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder);

// Replaces the word of the entry at path; folder tells the store of the entries on its
// file system, when it is known. Returns 0, or the errno of a write that left the entry
// as it was.
int WriteEntryWord(const char* path, DWORD word, const FolderStore& folder);
