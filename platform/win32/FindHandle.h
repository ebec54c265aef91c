#pragma once

#include "platform/win32/Windows.h"
#include "platform/win32/stores/FolderStore.h"

#include <dirent.h>
#include <string>

// The state of one open search: the folder being read and the pattern its names must
// match. FindFirstFileA hands it out as the search HANDLE.
class FindHandle {
public:
    // Takes ownership of dir; prefix is what joins the folder and an entry's name into
    // a path ("" for the working folder).
    FindHandle(DIR* dir, std::string prefix, std::string pattern);
    ~FindHandle();
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    // Fills data with the next matching entry, in the folder's own order. Returns false
    // with error set at the end (ERROR_NO_MORE_FILES) or when reading the folder fails.
    bool Next(WIN32_FIND_DATAA& data, DWORD& error);

private:
    std::string m_prefix;
    std::string m_pattern;
    std::string m_path;
    DIR* m_dir { nullptr };
    FolderStore m_store;
};
