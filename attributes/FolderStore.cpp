#include "attributes/FolderStore.h"

#include "attributes/NtfsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr unsigned long ntfs3Magic = 0x7366746e;
constexpr unsigned long fuseMagic = 0x65735546;

}

FolderStore::FolderStore(int folderFd)
{
    struct stat st;
    struct statfs info;
    if (fstat(folderFd, &st) != 0 || fstatfs(folderFd, &info) != 0)
        return;
    m_device = st.st_dev;
    m_decided = true;
    auto type = static_cast<unsigned long>(info.f_type);
    char word[4];
    if (type == ntfs3Magic
        || (type == fuseMagic && fgetxattr(folderFd, ntfsAttributeName, word, sizeof word) == sizeof word))
        m_store = WordStore::Ntfs;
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
