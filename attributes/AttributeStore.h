#pragma once

#include "attributes/EntryAt.h"
#include "attributes/FolderStore.h"
#include "attributes/PinnedEntry.h"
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

// Looks at the entry through a descriptor of its own, which pinned holds afterwards: its
// status without following a link, then its stored word from the store folder tells for
// its file system (when it is known), so that the status and the word are those of one
// entry whatever happens to its name meanwhile. A link reports its target's word.
// Returns 0, or the errno of examining the entry: of its status, or of a stored value
// that cannot be read, or unparsedValue (SambaStore.h) for one that gives no word at all.
// It keeps no state of its own, so any thread may call it.
int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look, PinnedEntry& pinned);
// The same for a look that no write follows, or one whose write holds the entry anew.
int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look);

// The word of an entry of a folder that can be read but not searched: what its name
// and kind alone tell.
DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder);

// Replaces the word of the entry that look found under that name, and only of that
// entry: held by pinned since the look, or, without it, held anew by its name provided
// the name still leads to it (ENOENT otherwise). Returns 0, or the errno of a write that
// left the entry as it was; unparsedValue for a stored value this program cannot parse,
// which is kept byte for byte.
int WriteEntryWord(EntryAt entry, const EntryLook& look, DWORD word, const PinnedEntry* pinned = nullptr);
