#include "platform/win32/Windows.h"

#include "platform/win32/ErrorTable.h"
#include "platform/win32/FindHandle.h"

#include <cerrno>
#include <memory>
#include <string_view>

namespace {

FindHandle* SearchOf(HANDLE hFindFile)
{
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<FindHandle*>(hFindFile);
}

}

HANDLE FindFirstFileA(const char* lpFileName, WIN32_FIND_DATAA* lpFindFileData)
{
    if (lpFileName == nullptr || lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string_view path(lpFileName);
    size_t slash = path.rfind('/');
    std::string folder;
    std::string prefix;
    if (slash == std::string_view::npos) {
        folder = ".";
    } else {
        folder = slash == 0 ? "/" : std::string(path.substr(0, slash));
        prefix = std::string(path.substr(0, slash + 1));
    }
    std::string pattern(slash == std::string_view::npos ? path : path.substr(slash + 1));

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FindHandle>(dir, std::move(prefix), std::move(pattern));
    DWORD error = ERROR_SUCCESS;
    if (!search->Next(*lpFindFileData, error)) {
        SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : error);
        return INVALID_HANDLE_VALUE;
    }
    return search.release();
}

BOOL FindNextFileA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData)
{
    FindHandle* search = SearchOf(hFindFile);
    if (search == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD error = ERROR_SUCCESS;
    if (!search->Next(*lpFindFileData, error)) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    FindHandle* search = SearchOf(hFindFile);
    if (search == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete search;
    return TRUE;
}
