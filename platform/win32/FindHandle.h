#pragma once

#include "platform/win32/ParallelReads.h"
#include "platform/win32/Windows.h"
#include "platform/win32/stores/FolderStore.h"

#include <dirent.h>
#include <memory>
#include <string>
#include <string_view>

// The state of one open search: the folder being read and the pattern its names must
// match. FindFirstFileA hands it out as the search HANDLE. The entries' words are read
// ahead of the caller by a pool of threads (ParallelReads) while the folder is read once,
// in its own order.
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
    // The next entry of the folder whose name matches the pattern.
    DWORD NextName(std::string_view& name, unsigned char& type);
    // The word of the entry name, whose d_type is type; false when it is gone. Called
    // from the pool's threads.
    bool ReadWord(const char* name, unsigned char type, DWORD& word) const;

    std::string m_prefix;
    std::string m_pattern;
    DIR* m_dir { nullptr };
    int m_dirFd { -1 };
    FolderStore m_store;
    std::unique_ptr<ParallelReads> m_reads;
};
