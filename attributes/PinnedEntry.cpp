#include "attributes/PinnedEntry.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// fchmodat2 came with Linux 6.6, and the attribute calls relative to a descriptor with
// 6.13, after the C library headers this builds with. Their numbers are the same on every
// architecture.
constexpr long fchmodat2Call = 452;
constexpr long setxattratCall = 463;
constexpr long getxattratCall = 464;
constexpr long removexattratCall = 466;

struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

// Set once an attribute call has answered ENOSYS: the kernel has none of them, and every
// later call takes the whole path in /proc at once. Any thread may set it; it never goes back.
std::atomic<bool> withoutAtCalls { false };

bool UseAtCalls()
{
    return !withoutAtCalls.load(std::memory_order_relaxed);
}

// Whether a call's result says the kernel lacks the calls; then the caller falls back.
bool Unsupported(long result)
{
    if (result >= 0 || errno != ENOSYS)
        return false;
    withoutAtCalls.store(true, std::memory_order_relaxed);
    return true;
}

// The process's /proc/self/fd, held open once it is needed; -1 before. A child process of
// a fork inherits the parent's, whose numbers name the parent's descriptors: it closes that
// one at once and opens its own.
std::atomic<int> procFolder { -1 };

void ForgetProcFolder()
{
    int fd = procFolder.exchange(-1);
    if (fd >= 0)
        close(fd);
}

// A thread with a table of its own: its descriptors are listed in /proc/thread-self/fd,
// held open here for as long as the thread runs.
struct OwnTable {
    ~OwnTable()
    {
        if (procFolder >= 0)
            close(procFolder);
    }
    int procFolder { -1 };
};

thread_local OwnTable ownTable;

// The folder of the calling thread's descriptors in /proc, or -1 with errno set.
int ProcFolder()
{
    if (ownTable.procFolder >= 0)
        return ownTable.procFolder;
    int held = procFolder.load(std::memory_order_acquire);
    if (held >= 0)
        return held;
    static const bool forgottenInChildren = pthread_atfork(nullptr, nullptr, ForgetProcFolder) == 0;
    if (!forgottenInChildren) {
        errno = ENOMEM;
        return -1;
    }
    int fd = open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (procFolder.compare_exchange_strong(held, fd))
        return fd;
    close(fd);
    return held;
}

}

bool PinnedEntry::UseOwnDescriptorTable()
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer keeps one table of descriptors for the process: it would take the same
    // number in two threads' tables for one descriptor that they race on.
    return false;
#else
    if (ownTable.procFolder >= 0)
        return true;
    // The folder names the thread's table, whichever table that is when it is looked in.
    int fd = open("/proc/thread-self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (unshare(CLONE_FILES) != 0) {
        close(fd);
        return false;
    }
    ownTable.procFolder = fd;
    return true;
#endif
}

std::string PinnedEntry::ProcName() const
{
    return (ownTable.procFolder >= 0 ? "/proc/thread-self/fd/" : "/proc/self/fd/") + Number();
}

PinnedEntry::~PinnedEntry()
{
    if (m_fd >= 0)
        close(m_fd);
}

int PinnedEntry::Open(EntryAt entry, bool followLink)
{
    m_fd = openat(entry.folder, entry.name, O_PATH | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (m_fd < 0)
        return errno;
    return fstat(m_fd, &m_status) == 0 ? 0 : errno;
}

int PinnedEntry::Open(EntryAt entry, const struct stat& seen)
{
    if (int error = Open(entry, false); error != 0)
        return error;
    if (m_status.st_dev != seen.st_dev || m_status.st_ino != seen.st_ino
        || (m_status.st_mode & S_IFMT) != (seen.st_mode & S_IFMT))
        return ENOENT;
    return 0;
}

// The name in /proc is followed: it leads to the entry the descriptor holds, a link
// included, and no further.
ssize_t PinnedEntry::GetAttribute(const char* attribute, void* value, std::size_t size) const
{
    if (UseAtCalls()) {
        int folder = ProcFolder();
        if (folder < 0)
            return -1;
        XattrArgs args { reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0 };
        long result = syscall(getxattratCall, folder, Number().c_str(), 0, attribute, &args, sizeof args);
        if (!Unsupported(result))
            return result;
    }
    return getxattr(ProcName().c_str(), attribute, value, size);
}

int PinnedEntry::SetAttribute(const char* attribute, const std::string& value, int flags) const
{
    if (UseAtCalls()) {
        int folder = ProcFolder();
        if (folder < 0)
            return errno;
        XattrArgs args { reinterpret_cast<std::uintptr_t>(value.data()), static_cast<std::uint32_t>(value.size()),
            static_cast<std::uint32_t>(flags) };
        long result = syscall(setxattratCall, folder, Number().c_str(), 0, attribute, &args, sizeof args);
        if (!Unsupported(result))
            return result == 0 ? 0 : errno;
    }
    return setxattr(ProcName().c_str(), attribute, value.data(), value.size(), flags) == 0 ? 0 : errno;
}

int PinnedEntry::RemoveAttribute(const char* attribute) const
{
    if (UseAtCalls()) {
        int folder = ProcFolder();
        if (folder < 0)
            return errno;
        long result = syscall(removexattratCall, folder, Number().c_str(), 0, attribute);
        if (!Unsupported(result))
            return result == 0 ? 0 : errno;
    }
    return removexattr(ProcName().c_str(), attribute) == 0 ? 0 : errno;
}

// A kernel older than fchmodat2 is reached through the descriptor's name in /proc.
int PinnedEntry::ChangeMode(mode_t mode) const
{
    if (syscall(fchmodat2Call, m_fd, "", mode, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOSYS)
        return errno;
    return chmod(ProcName().c_str(), mode) == 0 ? 0 : errno;
}
