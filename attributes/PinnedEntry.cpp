#include "attributes/PinnedEntry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// fchmodat2 came with Linux 6.6, after the C library headers this builds with.
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

PinnedEntry::~PinnedEntry()
{
    if (m_fd >= 0)
        close(m_fd);
}

int PinnedEntry::Open(EntryAt entry, const struct stat& seen)
{
    m_fd = openat(entry.folder, entry.name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        return errno;
    struct stat now;
    if (fstat(m_fd, &now) != 0)
        return errno;
    if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino || (now.st_mode & S_IFMT) != (seen.st_mode & S_IFMT))
        return ENOENT;
    return 0;
}

std::string PinnedEntry::ProcName() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

// A kernel older than fchmodat2 is reached through the descriptor's name in /proc.
int PinnedEntry::ChangeMode(mode_t mode) const
{
    if (syscall(SYS_fchmodat2, m_fd, "", mode, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOSYS)
        return errno;
    return chmod(ProcName().c_str(), mode) == 0 ? 0 : errno;
}

// A descriptor that only names its entry takes no attribute calls of its own; its name in
// /proc, followed, leads to the entry it holds.
int PinnedEntry::SetAttribute(const char* attribute, const std::string& value) const
{
    return setxattr(ProcName().c_str(), attribute, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

int PinnedEntry::RemoveAttribute(const char* attribute) const
{
    return removexattr(ProcName().c_str(), attribute) == 0 ? 0 : errno;
}
