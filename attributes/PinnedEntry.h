#pragma once

#include "attributes/EntryAt.h"

#include <string>
#include <sys/stat.h>

// An entry held through a descriptor of its own, opened by name in its folder without
// following a link and checked against what a first look at that name saw: every change
// made through it, an undo included, reaches that very entry, whatever happens to its name
// meanwhile.
class PinnedEntry {
public:
    PinnedEntry() = default;
    ~PinnedEntry();
    PinnedEntry(const PinnedEntry&) = delete;
    PinnedEntry& operator=(const PinnedEntry&) = delete;

    // Holds the entry that name now names. Returns 0; ENOENT when that is no longer the
    // entry seen describes (another entry, or a link, took the name); or errno.
    int Open(EntryAt entry, const struct stat& seen);

    // Each returns 0 or errno.
    int ChangeMode(mode_t mode) const;
    int SetAttribute(const char* attribute, const std::string& value) const;
    int RemoveAttribute(const char* attribute) const;

private:
    // The descriptor's name in /proc, which the kernel follows to the entry itself.
    std::string ProcName() const;

    int m_fd { -1 };
};
