#pragma once

#include "attributes/EntryAt.h"
#include "attributes/FolderStore.h"
#include "platform/win32/Windows.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

// The attribute word of an entry, from the store that its file system keeps it in: the
// word of NTFS itself, or Samba's record (SambaStore.h) everywhere else.

// What one look at an entry found: its status, its word, and what its store holds, so
// that a write can follow the look without reading the entry again.
struct EntryLook {
    struct stat status { };
    DWORD word { 0 };
    WordStore store { WordStore::Samba };
    // 0 when the store's value was read into ntfsWord or value; ENODATA when a Samba
    // entry has none; else the errno of reading it.
    int storedError { ENODATA };
    DWORD ntfsWord { 0 };
    std::string value;
};

// True for a name that starts with "." other than "." and "..": outside NTFS such an
// entry reads hidden whatever is stored.
bool IsDotName(std::string_view name);

// Looks at the entry: its status without following a link, then its stored word from
// the store folder tells for its file system (when it is known). A link reports its
// target's word. Returns 0, or the errno of examining the entry itself; a value that
// cannot be read or parsed counts as no value. It keeps no state of its own, so any
// thread may call it.
int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look);

// The word of an entry of a folder that can be read but not searched: what its name
// and kind alone tell.
DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder);

// Replaces the word of the entry that look found under that name, and only of that
// entry. Returns 0, or the errno of a write that left the entry as it was.
int WriteEntryWord(EntryAt entry, const EntryLook& look, DWORD word);
