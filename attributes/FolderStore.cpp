#include "attributes/FolderStore.h"

#include "attributes/NtfsStore.h"

#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr unsigned long ntfs3Magic = 0x7366746e;
constexpr unsigned long fuseMagic = 0x65735546;

}

FolderStore::FolderStore(int folderFd)
{
    struct statx st;
    if (statx(folderFd, "", AT_EMPTY_PATH, STATX_MNT_ID, &st) != 0)
        return;
    const dev_t device = makedev(st.stx_dev_major, st.stx_dev_minor);
    // The decision for the mount last decided is kept: asking the file system for its type
    // takes a lock of its own counters, which threads reading many folders side by side
    // would wait for. A mount made later has a number of its own.
    static std::mutex decidedLock;
    static std::optional<std::pair<std::uint64_t, FolderStore>> decided;
    const bool knowsMount = (st.stx_mask & STATX_MNT_ID) != 0;
    if (knowsMount) {
        std::lock_guard lock(decidedLock);
        if (decided && decided->first == st.stx_mnt_id && decided->second.m_device == device) {
            *this = decided->second;
            return;
        }
    }
    struct statfs info;
    if (fstatfs(folderFd, &info) != 0)
        return;
    m_device = device;
    m_decided = true;
    auto type = static_cast<unsigned long>(info.f_type);
    char word[4];
    if (type == ntfs3Magic
        || (type == fuseMagic && fgetxattr(folderFd, ntfsAttributeName, word, sizeof word) == sizeof word))
        m_store = WordStore::Ntfs;
    if (knowsMount) {
        std::lock_guard lock(decidedLock);
        decided = std::make_pair(st.stx_mnt_id, *this);
    }
}

const FolderStore& FolderStore::WorkingFolder()
{
    static const FolderStore store = [] {
        int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return FolderStore();
        FolderStore decided(fd);
        close(fd);
        return major(decided.m_device) != 0 ? decided : FolderStore();
    }();
    return store;
}
