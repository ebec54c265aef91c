#include "platform/win32/HeldFolder.h"

#include "platform/win32/Failed.h"
#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/FolderObject.h"
#include "platform/win32/posix/PathEntry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens name in folder as a folder, never through a link; a folder that may be searched
// but not read is held all the same.
HANDLE OpenAt(int folder, const char* name, std::shared_ptr<const FolderObject::Identity> parent)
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
    handle->self = std::make_shared<const FolderObject::Identity>(
        FolderObject::Identity { st.st_dev, st.st_ino, std::move(parent) });
    return handle.release();
}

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
    const std::shared_ptr<const FolderObject::Identity>& expected = folder->self->parent;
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

BOOL CloseFolder(HANDLE hFolder)
{
    FolderObject* folder = FolderObject::Of(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    delete folder;
    return TRUE;
}
