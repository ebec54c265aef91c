#include "core/folder_walk.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win32/Windows.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == PathDelim)
        return folder + name;
    return folder + PathDelim + name;
}

// Reads one folder: every entry but "." and "..", in the folder's order.
std::vector<TFoundEntry> ReadFolder(const std::string& folder, const TWalkEvents& events)
{
    std::vector<TFoundEntry> entries;
    std::string shownFolder = folder.empty() ? std::string(".") : folder;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Join(folder, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        events.OnFailure(shownFolder, static_cast<int>(GetLastError()));
        return entries;
    }
    std::unique_ptr<void, BOOL (*)(HANDLE)> closer(search, FindClose);
    do {
        if (data.cFileName != "." && data.cFileName != "..")
            entries.emplace_back(Join(folder, data.cFileName), static_cast<int>(data.dwFileAttributes), 0);
    } while (FindNextFileA(search, &data));
    DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        events.OnFailure(shownFolder, static_cast<int>(error));
    return entries;
}

}

TFoundEntry::TFoundEntry(std::string path, int word, int readError)
    : m_path(std::move(path))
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
    if (SetFileAttributesA(m_path.c_str(), static_cast<DWORD>(word)))
        return 0;
    return static_cast<int>(GetLastError());
}

int LookAt(const std::string& path, const std::function<void(const TFoundEntry&)>& visit)
{
    DWORD word = GetFileAttributesA(path.c_str());
    if (word == INVALID_FILE_ATTRIBUTES)
        return static_cast<int>(GetLastError());
    visit(TFoundEntry(path, static_cast<int>(word), 0));
    return 0;
}

// Each folder's entries are read whole and its search closed before any of them is
// handed on, so that the depth of a tree never costs an open folder per level; the
// sub-folders are then walked in the order they were listed.
void Walk(const std::string& path, bool recursive, const TWalkEvents& events)
{
    std::vector<std::string> pending { path };
    while (!pending.empty()) {
        std::string folder = std::move(pending.back());
        pending.pop_back();
        std::vector<std::string> below;
        for (const TFoundEntry& entry : ReadFolder(folder, events)) {
            events.OnEntry(entry);
            if (recursive && entry.CanEnter())
                below.push_back(entry.Path());
        }
        std::move(below.rbegin(), below.rend(), std::back_inserter(pending));
    }
}
