#pragma once

#include "platform/win32/stores/WordBits.h"

#include <string>
#include <sys/stat.h>

// Samba's store: the word lives in the user.DOSATTRIB value of an entry, as Samba and
// Wine keep it, and read only on a regular file also in its mode bits.

inline constexpr const char* sambaAttributeName = "user.DOSATTRIB";

// The bits a write stores.
inline constexpr DWORD sambaWriteMask = programBits;

// The write bits of a mode, whose absence on a regular file means read only.
inline constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Reads the whole user.DOSATTRIB value of the entry at path. Returns 0 or the errno of
// the failure, ENODATA when the entry has no value.
int ReadSambaValue(const char* path, bool followLink, std::string& value);

// The word of the entry at path, which st describes, from its value and its mode,
// without the hidden bit its name may give. A value that cannot be read or parsed
// counts as no value.
DWORD SambaWord(const char* path, bool followLink, const struct stat& st);

// Replaces the word of the regular file or folder at path, which st describes.
// Returns 0, or the errno of a write that left the entry as it was.
int WriteSambaWord(const char* path, const struct stat& st, DWORD word);
