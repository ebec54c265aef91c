#pragma once

#include "attributes/WordBits.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

class PinnedEntry;

// Samba's store: the word lives in the user.DOSATTRIB value of an entry, as Samba and
// Wine keep it, and read only on a regular file also in its mode bits.

inline constexpr const char* sambaAttributeName = "user.DOSATTRIB";

// The bits a write stores, and those a read takes from a stored value.
inline constexpr DWORD sambaWriteMask = programBits;

// The write bits of a mode, whose absence on a regular file means read only.
inline constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The errno that stands for a value this program cannot parse, which it never replaces
// (ERROR_EA_LIST_INCONSISTENT); the kernel gives the same for an attribute block whose
// checksum is wrong.
inline constexpr int unparsedValue = EBADMSG;

// Reads the whole user.DOSATTRIB value of the entry. Returns 0 or the errno of the
// failure, ENODATA when the entry has no value.
int ReadSambaValue(const PinnedEntry& entry, std::string& value);

// The word of an entry that st describes, from its value (read with the result
// valueError) and its mode, without the hidden bit its name may give. Having no value
// (ENODATA), or a file system without user attributes (ENOTSUP), leaves the mode alone to
// say; a value that cannot be read is a failure, and so is one that neither parses nor
// begins with a word in the bare form, whose leading word counts otherwise. Returns 0 or
// that errno.
int SambaWord(const struct stat& st, int valueError, const std::string& value, DWORD& word);
