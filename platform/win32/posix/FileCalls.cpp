#include "platform/win32/Windows.h"

#include "attributes/AttributeStore.h"
#include "platform/win32/Failed.h"
#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/PathEntry.h"
#include "platform/win32/posix/ReportedFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

// Looks once at the entry that path names, which pinned then holds. On failure the last
// error is set.
bool LookAtNamed(const char* path, PathEntry& named, EntryLook& look, PinnedEntry& pinned)
{
    if (path == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, false);
    DWORD error = named.Open(path);
    if (error == ERROR_SUCCESS) {
        int lookError = LookAtEntry(named.Entry(), FolderStore::WorkingFolder(), look, pinned);
        error = lookError == 0 ? ERROR_SUCCESS : ErrorFromErrno(lookError);
    }
    if (error != ERROR_SUCCESS)
        return Failed(error, false);
    return true;
}

}

DWORD GetFileAttributesA(const char* lpFileName)
{
    PathEntry named;
    EntryLook look;
    PinnedEntry pinned;
    return LookAtNamed(lpFileName, named, look, pinned) ? look.word : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributesA(const char* lpFileName, DWORD dwFileAttributes)
{
    PathEntry named;
    EntryLook look;
    PinnedEntry pinned;
    if (!LookAtNamed(lpFileName, named, look, pinned))
        return FALSE;
    if (int error = WriteEntryWord(named.Entry(), look, dwFileAttributes, &pinned); error != 0)
        return Failed(ErrorFromErrno(error), FALSE);
    return TRUE;
}

BOOL DeleteFileA(const char* lpFileName)
{
    PathEntry named;
    EntryLook look;
    PinnedEntry pinned;
    if (!LookAtNamed(lpFileName, named, look, pinned))
        return FALSE;
    // Folders, links to folders and read-only files are refused, as on Windows.
    if (look.word & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return Failed(ERROR_ACCESS_DENIED, FALSE);
    if (unlinkat(named.Entry().folder, named.Entry().name, 0) != 0)
        return Failed(ErrorFromErrno(errno), FALSE);
    return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, char* lpBuffer)
{
    // getcwd with no buffer allocates one of the size the path needs.
    std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    if (!path)
        return Failed(ErrorFromErrno(errno), 0);
    size_t length = std::strlen(path.get());
    if (length >= std::numeric_limits<DWORD>::max())
        return Failed(ERROR_FILENAME_EXCED_RANGE, 0);
    if (lpBuffer == nullptr || length + 1 > nBufferLength)
        return static_cast<DWORD>(length + 1);
    std::memcpy(lpBuffer, path.get(), length + 1);
    // The paths the program builds from this one reach the folder it names now.
    ReportedFolder::Report(std::string(path.get(), length));
    return static_cast<DWORD>(length);
}
