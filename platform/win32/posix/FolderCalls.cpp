#include "platform/win32/HeldFolder.h"

#include "attributes/ParallelReads.h"
#include "platform/win32/Failed.h"
#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/FolderObject.h"
#include "platform/win32/posix/PathEntry.h"
#include "platform/win32/posix/SearchObject.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens name in folder as a folder, never through a link; a folder that may be searched
// but not read is held all the same.
HANDLE OpenAt(int folder, const char* name, std::shared_ptr<FolderObject::Identity> parent)
{
    auto handle = std::make_unique<FolderObject>();
    const int noLink = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    handle->fd = openat(folder, name, O_RDONLY | noLink);
    handle->readable = handle->fd >= 0;
    if (handle->fd < 0 && errno == EACCES)
        handle->fd = openat(folder, name, O_PATH | noLink);
    struct stat st;
    if (handle->fd < 0 || fstat(handle->fd, &st) != 0)
        return Failed(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno), INVALID_HANDLE_VALUE);
    handle->self = std::make_shared<FolderObject::Identity>(st.st_dev, st.st_ino, std::move(parent));
    return handle.release();
}

// The descriptors the process has open, or -1 when /proc cannot tell.
int OpenDescriptors()
{
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(dir);
    // The listing's own descriptor is closed again.
    return count - 1;
}

}

FolderObject::Identity::Identity(dev_t device, ino_t inode, std::shared_ptr<Identity> parent)
    : device(device)
    , inode(inode)
    , parent(std::move(parent))
{
}

// A deep walk's chain is let go one link at a time, where nested destructors would run
// out of stack: each link that nothing else holds gives its parent to this loop.
FolderObject::Identity::~Identity()
{
    std::shared_ptr<Identity> next = std::move(parent);
    while (next != nullptr && next.use_count() == 1)
        next = std::move(next->parent);
}

FolderObject::~FolderObject()
{
    if (fd >= 0)
        close(fd);
}

HANDLE OpenFolderA(const char* lpPathName)
{
    if (lpPathName == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    PathEntry named;
    if (DWORD error = named.Open(lpPathName); error != ERROR_SUCCESS)
        return Failed(error, INVALID_HANDLE_VALUE);
    return OpenAt(named.Entry().folder, named.Entry().name, nullptr);
}

HANDLE OpenSubFolderA(HANDLE hFolder, const char* lpName)
{
    FolderObject* folder = FolderObject::Of(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    if (lpName == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    return OpenAt(folder->fd, lpName, folder->self);
}

HANDLE OpenParentFolder(HANDLE hFolder)
{
    FolderObject* folder = FolderObject::Of(hFolder);
    if (folder == nullptr || !folder->self->parent)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    const std::shared_ptr<FolderObject::Identity>& expected = folder->self->parent;
    HANDLE parent = OpenAt(folder->fd, "..", expected->parent);
    if (parent == INVALID_HANDLE_VALUE)
        return parent;
    FolderObject* opened = FolderObject::Of(parent);
    if (opened->self->device != expected->device || opened->self->inode != expected->inode) {
        delete opened;
        return Failed(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    return parent;
}

HANDLE OpenFoundFolder(HANDLE hFindFile)
{
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    const SearchObject* search = static_cast<const SearchObject*>(hFindFile);
    if (search->Found().name == nullptr || *search->Found().name == '\0' || search->FoundError() != 0)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    HANDLE folder = OpenAt(search->Found().folder, search->Found().name, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return folder;
    const FolderObject::Identity& opened = *FolderObject::Of(folder)->self;
    if (opened.device != search->FoundStatus().st_dev || opened.inode != search->FoundStatus().st_ino) {
        CloseFolder(folder);
        return Failed(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    return folder;
}

DWORD GetHeldFolderRoom()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<DWORD>::max();
    // Without /proc, the standard streams are taken to be all that is open.
    int open = OpenDescriptors();
    const rlim_t used = static_cast<rlim_t>(open < 0 ? 3 : open);
    return limit.rlim_cur > used ? static_cast<DWORD>(std::min<rlim_t>(limit.rlim_cur - used, std::numeric_limits<DWORD>::max())) : 0;
}

DWORD GetProcessorCount()
{
    return ParallelReads::CoreCount();
}

BOOL CloseFolder(HANDLE hFolder)
{
    FolderObject* folder = FolderObject::Of(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    delete folder;
    return TRUE;
}
