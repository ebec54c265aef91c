#include "platform/win32/FindHandle.h"

#include "platform/win32/ErrorTable.h"
#include "platform/win32/FileNameMatch.h"
#include "platform/win32/stores/AttributeStore.h"

#include <cerrno>
#include <string_view>
#include <utility>

FindHandle::FindHandle(DIR* dir, std::string prefix, std::string pattern)
    : m_prefix(std::move(prefix))
    , m_pattern(std::move(pattern))
    , m_dir(dir)
    , m_store(dirfd(dir))
{
}

FindHandle::~FindHandle()
{
    closedir(m_dir);
}

bool FindHandle::Next(WIN32_FIND_DATAA& data, DWORD& error)
{
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(m_dir);
        if (entry == nullptr) {
            error = errno == 0 ? ERROR_NO_MORE_FILES : ErrorFromErrno(errno);
            return false;
        }
        std::string_view name(entry->d_name);
        if (!FileNameMatches(m_pattern, name))
            continue;
        m_path.assign(m_prefix).append(name);
        DWORD word;
        int readError = ReadEntryWord(dirfd(m_dir), entry->d_name, m_path.c_str(), name, m_store, word);
        // The entry was removed since the folder was read.
        if (readError == ENOENT)
            continue;
        // The folder can be read but not searched: the name is still worth showing.
        if (readError != 0)
            word = UnexaminedEntryWord(name, entry->d_type == DT_DIR, m_store);
        data.dwFileAttributes = word;
        data.cFileName.assign(name);
        data.cAlternateFileName.clear();
        return true;
    }
}
