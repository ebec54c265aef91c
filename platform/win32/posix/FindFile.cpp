#include "platform/win32/Windows.h"

#include "platform/win32/Failed.h"
#include "platform/win32/HeldFolder.h"
#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/FolderObject.h"
#include "platform/win32/posix/LongPath.h"
#include "platform/win32/posix/PathEntry.h"
#include "platform/win32/posix/ReportedFolder.h"
#include "platform/win32/posix/SearchObject.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {

SearchObject* SearchOf(HANDLE hFindFile)
{
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<SearchObject*>(hFindFile);
}

// Starts a search of the folder open in fd, which it takes over.
HANDLE StartSearch(int fd, std::string pattern, WIN32_FIND_DATAA* lpFindFileData)
{
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        int error = errno;
        if (fd >= 0)
            close(fd);
        return Failed(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error), INVALID_HANDLE_VALUE);
    }
    auto search = std::make_unique<SearchObject>(dir, std::move(pattern));
    DWORD error = ERROR_SUCCESS;
    if (!search->Next(*lpFindFileData, error))
        return Failed(error == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : error, INVALID_HANDLE_VALUE);
    return search.release();
}

}

HANDLE FindFirstFileA(const char* lpFileName, WIN32_FIND_DATAA* lpFindFileData)
{
    if (lpFileName == nullptr || lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    std::string_view path(lpFileName);
    // A pattern under the working folder's reported path lists the folder held since.
    std::string_view reportedPattern;
    if (std::shared_ptr<const ReportedFolder> reported = ReportedFolder::Holding(path, reportedPattern))
        return StartSearch(openat(reported->Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC),
            std::string(reportedPattern), lpFindFileData);
    size_t slash = path.rfind('/');
    std::string folder;
    if (slash == std::string_view::npos)
        folder = ".";
    else
        folder = slash == 0 ? "/" : std::string(path.substr(0, slash));
    std::string pattern(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return StartSearch(OpenLongPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), std::move(pattern), lpFindFileData);
}

HANDLE FindFirstFileInA(HANDLE hFolder, WIN32_FIND_DATAA* lpFindFileData)
{
    FolderObject* folder = FolderObject::Of(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    if (lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    if (!folder->readable)
        return Failed(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    // A copy of the folder's descriptor shares its reading position: start from the top.
    int fd = fcntl(folder->fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0 && lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        fd = -1;
    }
    return StartSearch(fd, "*", lpFindFileData);
}

HANDLE FindFileA(const char* lpFileName, WIN32_FIND_DATAA* lpFindFileData)
{
    if (lpFileName == nullptr || lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    PathEntry named;
    if (DWORD error = named.Open(lpFileName); error != ERROR_SUCCESS)
        return Failed(error, INVALID_HANDLE_VALUE);
    std::string name = named.Name();
    auto search = std::make_unique<SearchObject>(named.ReleaseFolder(), std::move(name), FolderStore::WorkingFolder());
    if (DWORD error = search->LookAtOne(*lpFindFileData); error != ERROR_SUCCESS)
        return Failed(error, INVALID_HANDLE_VALUE);
    return search.release();
}

BOOL FindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData)
{
    SearchObject* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    if (lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, FALSE);
    DWORD error = ERROR_SUCCESS;
    if (!search->Next(*lpFindFileData, error))
        return Failed(error, FALSE);
    return TRUE;
}

DWORD GetFoundFileError(HANDLE hFindFile)
{
    SearchObject* search = SearchOf(hFindFile);
    if (search == nullptr)
        return ERROR_INVALID_HANDLE;
    return search->FoundError() == 0 ? ERROR_SUCCESS : ErrorFromErrno(search->FoundError());
}

BOOL SetFoundFileAttributesA(HANDLE hFindFile, DWORD dwFileAttributes)
{
    SearchObject* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    if (int error = search->WriteFound(dwFileAttributes); error != 0)
        return Failed(ErrorFromErrno(error), FALSE);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    SearchObject* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    delete search;
    return TRUE;
}

// The layer's searches are the same objects as the system's here.
BOOL FindNextFileInA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData)
{
    return FindNextFileA(hFindFile, lpFindFileData);
}

BOOL FindCloseIn(HANDLE hFindFile)
{
    return FindClose(hFindFile);
}
