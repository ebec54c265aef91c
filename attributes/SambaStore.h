#pragma once

#include "attributes/EntryAt.h"
#include "attributes/WordBits.h"

#include <string>
#include <sys/stat.h>

// Samba's store: the word lives in the user.DOSATTRIB value of an entry, as Samba and
// Wine keep it, and read only on a regular file also in its mode bits.

inline constexpr const char* sambaAttributeName = "user.DOSATTRIB";

// The bits a write stores, and those a read takes from a stored value.
inline constexpr DWORD sambaWriteMask = programBits;

// The write bits of a mode, whose absence on a regular file means read only.
inline constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Reads the whole user.DOSATTRIB value of the entry. Returns 0 or the errno of the
// failure, ENODATA when the entry has no value.
int ReadSambaValue(EntryAt entry, bool followLink, std::string& value);

// The word of an entry that st describes, from its value (when valueError is 0) and its
// mode, without the hidden bit its name may give. A value that cannot be parsed counts
// as no value.
DWORD SambaWord(const struct stat& st, int valueError, const std::string& value);
