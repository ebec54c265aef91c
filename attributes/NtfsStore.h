#pragma once

#include "attributes/EntryAt.h"
#include "platform/win32/Windows.h"

class PinnedEntry;

// On NTFS the file system keeps the real attribute word, which both Linux drivers
// (ntfs-3g and the kernel's ntfs3) expose as a four-byte big-endian attribute. The mode
// bits there say nothing about read only, and names that start with a dot are not
// hidden: Windows shows them.

inline constexpr const char* ntfsAttributeName = "system.ntfs_attrib_be";

// Reads the NTFS word of the entry into word. Returns 0, ENOTSUP when the entry's file
// system keeps no such word, or the errno of another failure.
int ReadNtfsWord(const PinnedEntry& entry, DWORD& word);

// Replaces the bits a program may set of the entry, which name names in its folder and
// whose word is now old, by those of word, and keeps the others. Returns 0, or the errno
// of a write that left the entry as it was.
int WriteNtfsWord(const PinnedEntry& entry, EntryAt name, DWORD old, DWORD word);
