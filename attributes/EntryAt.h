#pragma once

#include <cstddef>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// An entry named relative to a folder held open, or to the working folder (AT_FDCWD): the
// name has no separator, so the kernel resolves it in that folder alone, and a folder that
// is renamed or replaced meanwhile changes nothing about which entry it names.
struct EntryAt {
    int folder { AT_FDCWD };
    const char* name { nullptr };
};

// The calls on such an entry, with the results and errno of the system calls they stand
// for. The attribute calls are the kernel's at-variants (Linux 6.13) where it has them;
// on older kernels, which answer them with ENOSYS once, the held folder is reached
// through its descriptor's name in /proc and only the entry's own name is looked up. A
// call that does not follow a link acts on the link itself.
int StatEntry(EntryAt entry, struct stat& st, bool followLink);
ssize_t GetEntryAttribute(EntryAt entry, const char* attribute, void* value, std::size_t size, bool followLink);
int SetEntryAttribute(EntryAt entry, const char* attribute, const std::string& value, int flags);
