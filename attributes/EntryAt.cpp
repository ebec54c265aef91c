#include "attributes/EntryAt.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The attribute calls relative to a folder came with Linux 6.13, after the C library
// headers this builds with. Their numbers are the same on every architecture.
constexpr long setxattratCall = 463;
constexpr long getxattratCall = 464;

struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

// Set once a call has answered ENOSYS: the kernel has none of the at-variants, and every
// later call takes the path through /proc at once. Any thread may set it; it never goes back.
std::atomic<bool> withoutAtCalls { false };

bool UseAtCalls()
{
    return !withoutAtCalls.load(std::memory_order_relaxed);
}

// Whether a call's result says the kernel lacks the at-variants; then the caller falls back.
bool Unsupported(long result)
{
    if (result >= 0 || errno != ENOSYS)
        return false;
    withoutAtCalls.store(true, std::memory_order_relaxed);
    return true;
}

// The entry through the held folder's descriptor: the kernel follows the descriptor to the
// very folder it holds and looks up only the entry's own name in it.
std::string ThroughProc(EntryAt entry)
{
    return "/proc/self/fd/" + std::to_string(entry.folder) + "/" + entry.name;
}

int AtFlags(bool followLink)
{
    return followLink ? 0 : AT_SYMLINK_NOFOLLOW;
}

}

int StatEntry(EntryAt entry, struct stat& st, bool followLink)
{
    return fstatat(entry.folder, entry.name, &st, AtFlags(followLink));
}

ssize_t GetEntryAttribute(EntryAt entry, const char* attribute, void* value, std::size_t size, bool followLink)
{
    auto get = followLink ? getxattr : lgetxattr;
    // A bare name resolves in the working folder, which the process holds already.
    if (entry.folder == AT_FDCWD)
        return get(entry.name, attribute, value, size);
    if (UseAtCalls()) {
        XattrArgs args { reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0 };
        long result = syscall(getxattratCall, entry.folder, entry.name, AtFlags(followLink), attribute, &args, sizeof args);
        if (!Unsupported(result))
            return result;
    }
    return get(ThroughProc(entry).c_str(), attribute, value, size);
}

int SetEntryAttribute(EntryAt entry, const char* attribute, const std::string& value, int flags)
{
    if (entry.folder == AT_FDCWD)
        return lsetxattr(entry.name, attribute, value.data(), value.size(), flags);
    if (UseAtCalls()) {
        XattrArgs args { reinterpret_cast<std::uintptr_t>(value.data()), static_cast<std::uint32_t>(value.size()),
            static_cast<std::uint32_t>(flags) };
        long result = syscall(setxattratCall, entry.folder, entry.name, AT_SYMLINK_NOFOLLOW, attribute, &args, sizeof args);
        if (!Unsupported(result))
            return static_cast<int>(result);
    }
    return lsetxattr(ThroughProc(entry).c_str(), attribute, value.data(), value.size(), flags);
}
