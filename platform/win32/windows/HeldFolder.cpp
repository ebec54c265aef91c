#include "platform/win32/HeldFolder.h"

#include "platform/win32/Failed.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace {

struct Identity {
    DWORD volume { 0 };
    DWORD high { 0 };
    DWORD low { 0 };

    bool operator==(const Identity&) const = default;
};

// A folder held open without sharing its deletion: while it is held no other program can
// rename or remove it, so that its path keeps naming it.
struct Folder {
    std::string path;
    HANDLE pin { INVALID_HANDLE_VALUE };
    Identity self;
    std::shared_ptr<Identity> parent;
};

// A search of the system that knows the folder it reads and the entry it reported last,
// with what it reported of that entry's kind.
struct Search {
    HANDLE system { INVALID_HANDLE_VALUE };
    std::string folder;
    std::string name;
    DWORD word { 0 };
    DWORD reparseTag { 0 };
};

// The handles handed out, which a walk's threads make and close side by side.
std::mutex& HandlesLock()
{
    static std::mutex lock;
    return lock;
}

std::set<Folder*>& Folders()
{
    static std::set<Folder*> folders;
    return folders;
}

std::set<Search*>& Searches()
{
    static std::set<Search*> searches;
    return searches;
}

Folder* FolderOf(HANDLE handle)
{
    Folder* folder = static_cast<Folder*>(handle);
    std::lock_guard lock(HandlesLock());
    return Folders().count(folder) != 0 ? folder : nullptr;
}

Search* SearchOf(HANDLE handle)
{
    Search* search = static_cast<Search*>(handle);
    std::lock_guard lock(HandlesLock());
    return Searches().count(search) != 0 ? search : nullptr;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '\\' || folder.back() == '/')
        return folder + name;
    return folder + "\\" + name;
}

// Opens the folder itself, never a link to one.
HANDLE Hold(const std::string& path, std::shared_ptr<Identity> parent)
{
    HANDLE pin = CreateFileA(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (pin == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION information;
    DWORD error = ERROR_SUCCESS;
    if (!GetFileInformationByHandle(pin, &information))
        error = GetLastError();
    else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        error = ERROR_CANT_RESOLVE_FILENAME;
    else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        error = ERROR_PATH_NOT_FOUND;
    if (error != ERROR_SUCCESS) {
        CloseHandle(pin);
        return Failed(error, INVALID_HANDLE_VALUE);
    }
    auto folder = std::make_unique<Folder>();
    folder->path = path;
    folder->pin = pin;
    folder->self = { information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow };
    folder->parent = std::move(parent);
    {
        std::lock_guard lock(HandlesLock());
        Folders().insert(folder.get());
    }
    return folder.release();
}

void Remember(Search& search, const WIN32_FIND_DATAA& data)
{
    search.word = data.dwFileAttributes;
    search.reparseTag = data.dwReserved0;
}

HANDLE StartSearch(const std::string& pattern, const std::string& folder, const std::string& name, WIN32_FIND_DATAA* data)
{
    // A system that gives no reparse tag leaves the field as it was: zero, no tag.
    *data = {};
    HANDLE system = FindFirstFileA(pattern.c_str(), data);
    if (system == INVALID_HANDLE_VALUE)
        return INVALID_HANDLE_VALUE;
    auto search = std::make_unique<Search>();
    search->system = system;
    search->folder = folder;
    search->name = name.empty() ? std::string(data->cFileName) : name;
    Remember(*search, *data);
    {
        std::lock_guard lock(HandlesLock());
        Searches().insert(search.get());
    }
    return search.release();
}

// An entry that stands for another one: a symbolic link or a junction, whose reparse tag
// says it is a name for something else. A reparse point whose tag the system does not give
// (Wine gives none) is taken for one; those of other kinds, such as a file in the cloud
// that is not here yet, are the entries themselves.
bool IsLink(const Search& search)
{
    if ((search.word & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return false;
    return search.reparseTag == 0 || IsReparseTagNameSurrogate(search.reparseTag);
}

// Writes the word of the link itself, opened as the link rather than its target; a system
// that opens the target all the same keeps no word for the link, and nothing is written.
BOOL SetLinkAttributes(const std::string& path, DWORD word)
{
    HANDLE link = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE)
        return FALSE;
    std::unique_ptr<void, BOOL (*)(HANDLE)> closer(link, CloseHandle);
    BY_HANDLE_FILE_INFORMATION opened;
    if (!GetFileInformationByHandle(link, &opened))
        return FALSE;
    if ((opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return Failed(ERROR_NOT_SUPPORTED, FALSE);
    // Times of zero are left as they are; the bits of the entry's kind are the system's.
    FILE_BASIC_INFO basic {};
    DWORD settable = word & ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    basic.FileAttributes = settable == 0 ? FILE_ATTRIBUTE_NORMAL : settable;
    return SetFileInformationByHandle(link, FileBasicInfo, &basic, sizeof basic);
}

}

HANDLE OpenFolderA(const char* lpPathName)
{
    if (lpPathName == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    return Hold(lpPathName, nullptr);
}

HANDLE OpenSubFolderA(HANDLE hFolder, const char* lpName)
{
    Folder* folder = FolderOf(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    if (lpName == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    return Hold(Join(folder->path, lpName), std::make_shared<Identity>(folder->self));
}

HANDLE OpenParentFolder(HANDLE hFolder)
{
    Folder* folder = FolderOf(hFolder);
    if (folder == nullptr || !folder->parent)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    std::string path = folder->path.substr(0, folder->path.find_last_of("\\/"));
    HANDLE parent = Hold(path, nullptr);
    if (parent == INVALID_HANDLE_VALUE)
        return parent;
    if (!(FolderOf(parent)->self == *folder->parent)) {
        CloseFolder(parent);
        return Failed(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    return parent;
}

HANDLE OpenFoundFolder(HANDLE hFindFile)
{
    Search* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    // A search here records no identity to check the entry against; from here on the
    // folder is held, and while it is held no other program can rename it.
    return Hold(Join(search->folder, search->name), nullptr);
}

// The system's handles are limited by its memory alone; a walk past this many levels goes
// back up by name.
DWORD GetHeldFolderRoom()
{
    return 4096;
}

DWORD GetProcessorCount()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    DWORD count = 0;
    for (; process != 0; process &= process - 1)
        ++count;
    return count;
}

BOOL CloseFolder(HANDLE hFolder)
{
    Folder* folder = FolderOf(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    {
        std::lock_guard lock(HandlesLock());
        Folders().erase(folder);
    }
    CloseHandle(folder->pin);
    delete folder;
    return TRUE;
}

HANDLE FindFirstFileInA(HANDLE hFolder, WIN32_FIND_DATAA* lpFindFileData)
{
    Folder* folder = FolderOf(hFolder);
    if (folder == nullptr)
        return Failed(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    if (lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    return StartSearch(Join(folder->path, "*"), folder->path, {}, lpFindFileData);
}

HANDLE FindFileA(const char* lpFileName, WIN32_FIND_DATAA* lpFindFileData)
{
    if (lpFileName == nullptr || lpFindFileData == nullptr)
        return Failed(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    // A name holds no wildcard on this system, so the search reports that entry alone.
    std::string name = lpFileName;
    if (name.find_first_of("*?") != std::string::npos)
        return Failed(ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);
    return StartSearch(name, {}, name, lpFindFileData);
}

DWORD GetFoundFileError(HANDLE hFindFile)
{
    // The system's search record is what examining the entry gives here.
    return SearchOf(hFindFile) != nullptr ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

BOOL SetFoundFileAttributesA(HANDLE hFindFile, DWORD dwFileAttributes)
{
    Search* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    std::string path = Join(search->folder, search->name);
    DWORD word = dwFileAttributes & ~static_cast<DWORD>(FILE_FLAG_OPEN_REPARSE_POINT);
    if (!IsLink(*search))
        return SetFileAttributesA(path.c_str(), word);
    if ((dwFileAttributes & FILE_FLAG_OPEN_REPARSE_POINT) == 0)
        return Failed(ERROR_ACCESS_DENIED, FALSE);
    return SetLinkAttributes(path, word);
}

BOOL FindNextFileInA(HANDLE hFindFile, WIN32_FIND_DATAA* lpFindFileData)
{
    Search* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    // A search of one named entry has no next one.
    if (search->folder.empty())
        return Failed(ERROR_NO_MORE_FILES, FALSE);
    *lpFindFileData = {};
    if (!FindNextFileA(search->system, lpFindFileData))
        return FALSE;
    search->name = lpFindFileData->cFileName;
    Remember(*search, *lpFindFileData);
    return TRUE;
}

BOOL FindCloseIn(HANDLE hFindFile)
{
    Search* search = SearchOf(hFindFile);
    if (search == nullptr)
        return Failed(ERROR_INVALID_HANDLE, FALSE);
    {
        std::lock_guard lock(HandlesLock());
        Searches().erase(search);
    }
    BOOL closed = FindClose(search->system);
    delete search;
    return closed;
}
