#pragma once

#include "platform/win32/Windows.h"

// On NTFS the file system keeps the real attribute word, which both Linux drivers
// (ntfs-3g and the kernel's ntfs3) expose as a four-byte big-endian attribute. The mode
// bits there say nothing about read only, and names that start with a dot are not
// hidden: Windows shows them.

inline constexpr const char* ntfsAttributeName = "system.ntfs_attrib_be";

// Reads the NTFS word of the entry at path into word. Returns 0, ENOTSUP when the
// entry's file system keeps no such word, or the errno of another failure.
int ReadNtfsWord(const char* path, bool followLink, DWORD& word);

// Replaces the read only, hidden, system and archive bits of the entry at path, whose
// word is now old, by those of word. Returns 0, or the errno of a write that left the
// entry as it was.
int WriteNtfsWord(const char* path, DWORD old, DWORD word);
