#include "core/folder_walk.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win32/HeldFolder.h"
#include "platform/win32/Windows.h"

#include <memory>
#include <vector>

namespace {

using SearchCloser = std::unique_ptr<void, BOOL (*)(HANDLE)>;

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == PathDelim)
        return folder + name;
    return folder + PathDelim + name;
}

std::string Shown(const std::string& folder)
{
    return folder.empty() ? std::string(".") : folder;
}

// Reads the held folder shown as path, handing each entry but "." and ".." on as it is
// found; returns the names of the sub-folders to walk, in the order they were listed.
std::vector<std::string> ReadFolder(HANDLE folder, const std::string& path, bool recursive, const TWalkEvents& events)
{
    std::vector<std::string> below;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileInA(folder, &data);
    if (search == INVALID_HANDLE_VALUE) {
        events.OnFailure(Shown(path), static_cast<int>(GetLastError()));
        return below;
    }
    SearchCloser closer(search, FindCloseIn);
    do {
        // The name is compared as text, whether the record holds it as a string or as the
        // fixed array of characters that Win32's find record has.
        std::string name = std::move(data.cFileName);
        if (name == "." || name == "..")
            continue;
        TFoundEntry entry(Join(path, name), static_cast<int>(data.dwFileAttributes),
            static_cast<int>(GetFoundFileError(search)), search);
        events.OnEntry(entry);
        if (recursive && entry.ReadError() == 0 && entry.CanEnter())
            below.push_back(std::move(name));
    } while (FindNextFileInA(search, &data));
    DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        events.OnFailure(Shown(path), static_cast<int>(error));
    return below;
}

}

TFoundEntry::TFoundEntry(std::string path, int word, int readError, void* search)
    : m_path(std::move(path))
    , m_search(search)
    , m_word(word)
    , m_readError(readError)
{
}

bool TFoundEntry::IsFolder() const
{
    return (static_cast<DWORD>(m_word) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A link to a folder reads as a folder that is also a reparse point.
bool TFoundEntry::CanEnter() const
{
    return IsFolder() && (static_cast<DWORD>(m_word) & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

int TFoundEntry::Write(int word) const
{
    if (SetFoundFileAttributesA(m_search, static_cast<DWORD>(word)))
        return 0;
    return static_cast<int>(GetLastError());
}

int LookAt(const std::string& path, const std::function<void(const TFoundEntry&)>& visit)
{
    WIN32_FIND_DATAA data;
    HANDLE search = FindFileA(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return static_cast<int>(GetLastError());
    SearchCloser closer(search, FindCloseIn);
    visit(TFoundEntry(path, static_cast<int>(data.dwFileAttributes), 0, search));
    return 0;
}

// A walk holds the folders on its way down, up to a few levels above the one it reads;
// past those it closes them, goes down by a sub-folder's name and back up by "..",
// checked to lead to the folder it came from. Its depth then costs no more descriptors
// than that, and no path is ever handed to the kernel whole.
void Walk(const std::string& path, bool recursive, const TWalkEvents& events)
{
    constexpr std::size_t heldLevels = 32;
    HANDLE start = OpenFolderA(path.empty() ? "." : path.c_str());
    if (start == INVALID_HANDLE_VALUE) {
        events.OnFailure(Shown(path), static_cast<int>(GetLastError()));
        return;
    }
    struct Level {
        std::string path;
        // INVALID_HANDLE_VALUE while it is closed for the walk of a deeper level.
        HANDLE folder;
        std::vector<std::string> below;
        std::size_t next { 0 };
    };
    std::vector<Level> levels;
    levels.push_back({ path, start, ReadFolder(start, path, recursive, events) });
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.below.size()) {
            HANDLE done = level.folder;
            levels.pop_back();
            if (!levels.empty() && levels.back().folder == INVALID_HANDLE_VALUE) {
                levels.back().folder = OpenParentFolder(done);
                if (levels.back().folder == INVALID_HANDLE_VALUE) {
                    // The tree was moved while it was walked: the rest of it is out of reach.
                    events.OnFailure(Shown(levels.back().path), static_cast<int>(GetLastError()));
                    levels.pop_back();
                    for (const Level& held : levels) {
                        if (held.folder != INVALID_HANDLE_VALUE)
                            CloseFolder(held.folder);
                    }
                    levels.clear();
                }
            }
            CloseFolder(done);
            continue;
        }
        std::string childPath = Join(level.path, level.below[level.next]);
        HANDLE child = OpenSubFolderA(level.folder, level.below[level.next++].c_str());
        if (child == INVALID_HANDLE_VALUE) {
            events.OnFailure(childPath, static_cast<int>(GetLastError()));
            continue;
        }
        if (levels.size() >= heldLevels) {
            CloseFolder(level.folder);
            level.folder = INVALID_HANDLE_VALUE;
        }
        std::vector<std::string> below = ReadFolder(child, childPath, recursive, events);
        levels.push_back({ std::move(childPath), child, std::move(below) });
    }
}
