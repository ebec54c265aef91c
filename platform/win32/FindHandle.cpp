#include "platform/win32/FindHandle.h"

#include "platform/win32/ErrorTable.h"
#include "platform/win32/FileNameMatch.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The working folder, when folder is the very folder it is.
int EntryFolderOf(int folder)
{
    struct stat listed;
    struct stat working;
    if (fstat(folder, &listed) == 0 && stat(".", &working) == 0 && listed.st_dev == working.st_dev
        && listed.st_ino == working.st_ino)
        return AT_FDCWD;
    return folder;
}

}

FindHandle::FindHandle(DIR* dir, std::string pattern)
    : m_pattern(std::move(pattern))
    , m_dir(dir)
    , m_entryFolder(EntryFolderOf(dirfd(dir)))
    , m_store(dirfd(dir))
{
}

FindHandle::FindHandle(int folder, std::string name, const FolderStore& store)
    : m_name(std::move(name))
    , m_entryFolder(folder)
    , m_store(store)
{
}

FindHandle::~FindHandle()
{
    if (m_dir != nullptr)
        closedir(m_dir);
    else if (m_entryFolder != AT_FDCWD)
        close(m_entryFolder);
}

bool FindHandle::Next(WIN32_FIND_DATAA& data, DWORD& error)
{
    if (m_dir == nullptr) {
        error = ERROR_NO_MORE_FILES;
        return false;
    }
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
        m_name.assign(name);
        m_lookError = LookAtEntry(Found(), m_store, m_look);
        // The entry was removed since the folder was read.
        if (m_lookError == ENOENT)
            continue;
        // The folder can be read but not searched: the name is still worth showing.
        if (m_lookError != 0)
            m_look.word = UnexaminedEntryWord(name, entry->d_type == DT_DIR, m_store);
        Report(data);
        return true;
    }
}

DWORD FindHandle::LookAtOne(WIN32_FIND_DATAA& data)
{
    m_lookError = LookAtEntry(Found(), m_store, m_look);
    if (m_lookError != 0)
        return ErrorFromErrno(m_lookError);
    Report(data);
    return ERROR_SUCCESS;
}

int FindHandle::WriteFound(DWORD word) const
{
    if (m_name.empty())
        return EBADF;
    return m_lookError != 0 ? m_lookError : WriteEntryWord(Found(), m_look, word);
}

void FindHandle::Report(WIN32_FIND_DATAA& data) const
{
    data.dwFileAttributes = m_look.word;
    data.cFileName.assign(m_name);
    data.cAlternateFileName.clear();
}
