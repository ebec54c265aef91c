#pragma once

#include "attributes/AttributeStore.h"
#include "attributes/FolderStore.h"
#include "attributes/ParallelReads.h"
#include "attributes/PinnedEntry.h"
#include "platform/win32/Windows.h"

#include <dirent.h>
#include <memory>
#include <string>
#include <string_view>

// The state of one open search, which FindFirstFileA hands out as the search HANDLE: the
// folder being read, the pattern its names must match, and the look at the entry it
// reported last, which a write of that entry follows. A listing's entries are looked at
// ahead of the caller by a pool of threads (ParallelReads), while the folder is read
// once, in its own order.
class SearchObject {
public:
    // A listing of the folder open in dir, which it takes over.
    SearchObject(DIR* dir, std::string pattern);
    // The one entry name of folder (AT_FDCWD for the working folder), whose descriptor it
    // takes over.
    SearchObject(int folder, std::string name, const FolderStore& store);
    ~SearchObject();
    SearchObject(const SearchObject&) = delete;
    SearchObject& operator=(const SearchObject&) = delete;

    // Fills data with the next matching entry, in the folder's own order. Returns false
    // with error set at the end (ERROR_NO_MORE_FILES) or when reading the folder fails.
    bool Next(WIN32_FIND_DATAA& data, DWORD& error);

    // Looks at the one entry of this search: ERROR_SUCCESS or the error of the look.
    DWORD LookAtOne(WIN32_FIND_DATAA& data);

    // The error of examining the entry reported last, as an errno value (0 when none).
    int FoundError() const { return m_found.error; }

    // Writes the entry reported last: 0 or errno.
    int WriteFound(DWORD word) const;

    // The entry reported last, and its status as the look found it.
    EntryAt Found() const { return { m_entryFolder, m_name.c_str() }; }
    const struct stat& FoundStatus() const { return m_found.look.status; }

private:
    void Report(WIN32_FIND_DATAA& data) const;
    // The next entry of the folder whose name matches the pattern.
    DWORD NextName(std::string_view& name, unsigned char& type);
    // Looks at the entry name, whose d_type is type; false when it is gone. Called from
    // the pool's threads.
    bool ReadEntry(const char* name, unsigned char type, EntryRead& read) const;

    std::string m_pattern;
    std::string m_name;
    // The look at the entry reported last, and the error of examining it.
    EntryRead m_found;
    // The one entry of a search of one entry, held since its look for the write that
    // follows; a listing's entries are held anew by the write.
    PinnedEntry m_pinned;
    DIR* m_dir { nullptr };
    // The folder that entries are named in: the listed folder's descriptor, or the
    // working folder when that is the folder listed, since a bare name resolves there as
    // cheaply as a name can.
    int m_entryFolder { AT_FDCWD };
    FolderStore m_store;
    std::unique_ptr<ParallelReads> m_reads;
};
