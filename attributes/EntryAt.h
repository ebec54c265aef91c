#pragma once

#include <fcntl.h>
#include <sys/stat.h>

// An entry named relative to a folder held open, or to the working folder (AT_FDCWD): the
// name has no separator, so the kernel resolves it in that folder alone, and a folder that
// is renamed or replaced meanwhile changes nothing about which entry it names. Its
// attributes are read and written through a descriptor of the entry itself (PinnedEntry).
struct EntryAt {
    int folder { AT_FDCWD };
    const char* name { nullptr };
};

// The status of the entry, or with followLink of what a link leads to, as fstatat: 0, or
// -1 with errno set.
int StatEntry(EntryAt entry, struct stat& st, bool followLink);
