#include "platform/win32/Windows.h"

#include "platform/win32/ErrorTable.h"
#include "platform/win32/PathName.h"
#include "platform/win32/stores/AttributeStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

// The word of the entry that path names, as GetFileAttributesA gives it; on failure the
// last error is set.
DWORD ReadWord(const char* path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD word;
    int error = ReadEntryWord(AT_FDCWD, path, path, LastComponent(path), FolderStore::WorkingFolder(), word);
    if (error != 0) {
        SetLastError(PathErrorFromErrno(error, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    return word;
}

}

DWORD GetFileAttributesA(const char* lpFileName)
{
    return ReadWord(lpFileName);
}

BOOL SetFileAttributesA(const char* lpFileName, DWORD dwFileAttributes)
{
    if (lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int error = WriteEntryWord(lpFileName, dwFileAttributes, FolderStore::WorkingFolder());
    if (error != 0) {
        SetLastError(PathErrorFromErrno(error, lpFileName));
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileA(const char* lpFileName)
{
    DWORD word = ReadWord(lpFileName);
    if (word == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // Folders, links to folders and read-only files are refused, as on Windows.
    if (word & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(lpFileName) != 0) {
        SetLastError(PathErrorFromErrno(errno, lpFileName));
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, char* lpBuffer)
{
    // getcwd with no buffer allocates one of the size the path needs.
    std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    if (!path) {
        SetLastError(ErrorFromErrno(errno));
        return 0;
    }
    size_t length = std::strlen(path.get());
    if (length >= std::numeric_limits<DWORD>::max()) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    if (lpBuffer == nullptr || length + 1 > nBufferLength)
        return static_cast<DWORD>(length + 1);
    std::memcpy(lpBuffer, path.get(), length + 1);
    return static_cast<DWORD>(length);
}
