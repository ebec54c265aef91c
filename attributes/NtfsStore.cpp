#include "attributes/NtfsStore.h"

#include "attributes/PinnedEntry.h"
#include "attributes/WordBits.h"
#include "attributes/WriteStepHook.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// The bits a write gives, those Windows lets a program set, and the bits a write
// replaces. Every other bit (directory, compressed, sparse, encrypted, reparse point)
// stays as the file system has it; ntfs3 would compress or expand a file whose
// compressed bit a write changed.
constexpr DWORD writeMask = programBits | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD replacedBits = writeMask | FILE_ATTRIBUTE_NORMAL;

// ntfs-3g stores a file's empty word as NORMAL, ntfs3 as 0: both mean the same.
DWORD Normalized(DWORD word)
{
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

}

int ReadNtfsWord(const PinnedEntry& entry, DWORD& word)
{
    unsigned char bytes[4];
    ssize_t length = entry.GetAttribute(ntfsAttributeName, bytes, sizeof bytes);
    if (length < 0)
        return errno == ENODATA || errno == ENOTSUP || errno == ERANGE ? ENOTSUP : errno;
    if (length != sizeof bytes)
        return ENOTSUP;
    word = DWORD { bytes[0] } << 24 | DWORD { bytes[1] } << 16 | DWORD { bytes[2] } << 8 | bytes[3];
    return 0;
}

int WriteNtfsWord(const PinnedEntry& entry, EntryAt name, DWORD old, DWORD word)
{
    DWORD next = (old & ~replacedBits) | (word & writeMask);
    if (Normalized(next) == Normalized(old))
        return 0;
    const std::string bytes {
        static_cast<char>(next >> 24),
        static_cast<char>(next >> 16),
        static_cast<char>(next >> 8),
        static_cast<char>(next),
    };
    RunWriteStepHook();
    if (int error = entry.SetAttribute(ntfsAttributeName, bytes, 0); error != 0)
        return error;
    // ntfs-3g shows an empty file as a FIFO for some words with the system bit (the
    // Interix convention). When a write turns one into the other, the kernel's cached
    // entry no longer matches and the next look-up of the name fails once with EIO:
    // looking it up here lets the next read see the entry as it now is.
    struct stat st;
    StatEntry(name, st, false);
    return 0;
}
