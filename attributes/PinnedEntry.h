#pragma once

#include "attributes/EntryAt.h"

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// An entry held through a descriptor of its own, opened by name in its folder: its status,
// its attributes and its mode are read and changed through that descriptor, so that every
// call after the first reaches that very entry, whatever happens to its name meanwhile.
// The descriptor only names the entry (O_PATH): a FIFO or a device is never opened.
//
// A descriptor that only names its entry takes no attribute calls of its own (the kernel
// answers EBADF for one, with or without AT_EMPTY_PATH): its name in /proc/self/fd, which
// the kernel follows to the very entry it holds, is given instead. Where the kernel has
// the attribute calls relative to a folder (Linux 6.13) that name is looked up in the
// process's /proc/self/fd held open, one step; older kernels, which answer those calls
// with ENOSYS once, take the whole path.
class PinnedEntry {
public:
    PinnedEntry() = default;
    ~PinnedEntry();
    PinnedEntry(const PinnedEntry&) = delete;
    PinnedEntry& operator=(const PinnedEntry&) = delete;

    // Gives the calling thread a table of descriptors of its own, a copy of the process's:
    // the entries it then holds are opened and closed without the lock that every other
    // thread's opens and closes take, which many threads reading a folder side by side
    // otherwise wait on. For a thread that holds entries one read at a time and hands no
    // descriptor on; false (and nothing changed) when the kernel refuses.
    static bool UseOwnDescriptorTable();

    // Holds the entry that entry names, the link itself for a link or, with followLink,
    // what the link leads to, and reads its status. Returns 0 or errno.
    int Open(EntryAt entry, bool followLink);

    // Holds the entry that name now names, provided it is the one seen describes. Returns 0;
    // ENOENT when another entry, or a link, has taken the name; or errno.
    int Open(EntryAt entry, const struct stat& seen);

    // Whether an entry is held.
    bool Held() const { return m_fd >= 0; }

    // The status read when the entry was opened.
    const struct stat& Status() const { return m_status; }

    // As lgetxattr: the length of the value, or -1 with errno set.
    ssize_t GetAttribute(const char* attribute, void* value, std::size_t size) const;
    // Each returns 0 or errno; flags are those of setxattr.
    int SetAttribute(const char* attribute, const std::string& value, int flags) const;
    int RemoveAttribute(const char* attribute) const;
    int ChangeMode(mode_t mode) const;

private:
    // The descriptor's number, its name in /proc/self/fd.
    std::string Number() const { return std::to_string(m_fd); }
    // Its whole path in /proc, for the kernels without the calls relative to a folder.
    std::string ProcName() const;

    struct stat m_status { };
    int m_fd { -1 };
};
