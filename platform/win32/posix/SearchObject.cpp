#include "platform/win32/posix/SearchObject.h"

#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/FileNameMatch.h"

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

SearchObject::SearchObject(DIR* dir, std::string pattern)
    : m_pattern(std::move(pattern))
    , m_dir(dir)
    , m_entryFolder(EntryFolderOf(dirfd(dir)))
    , m_store(dirfd(dir))
    , m_reads(std::make_unique<ParallelReads>(
          [this](std::string_view& name, unsigned char& type) { return NextName(name, type); },
          [this](const char* name, unsigned char type, EntryRead& read) { return ReadEntry(name, type, read); }))
{
}

SearchObject::SearchObject(int folder, std::string name, const FolderStore& store)
    : m_name(std::move(name))
    , m_entryFolder(folder)
    , m_store(store)
{
}

SearchObject::~SearchObject()
{
    // The pool's threads read the folder until they are stopped.
    m_reads.reset();
    if (m_dir != nullptr)
        closedir(m_dir);
    else if (m_entryFolder != AT_FDCWD)
        close(m_entryFolder);
}

bool SearchObject::Next(WIN32_FIND_DATAA& data, DWORD& error)
{
    if (m_reads == nullptr) {
        error = ERROR_NO_MORE_FILES;
        return false;
    }
    // The last look goes in, so that its room serves the next one.
    if (!m_reads->Next(m_name, m_found, error))
        return false;
    Report(data);
    return true;
}

DWORD SearchObject::NextName(std::string_view& name, unsigned char& type)
{
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(m_dir);
        if (entry == nullptr)
            return errno == 0 ? ERROR_NO_MORE_FILES : ErrorFromErrno(errno);
        name = entry->d_name;
        if (FileNameMatches(m_pattern, name)) {
            type = entry->d_type;
            return ERROR_SUCCESS;
        }
    }
}

bool SearchObject::ReadEntry(const char* name, unsigned char type, EntryRead& read) const
{
    read.error = LookAtEntry({ m_entryFolder, name }, m_store, read.look);
    // The entry was removed since the folder was read.
    if (read.error == ENOENT)
        return false;
    // The folder can be read but not searched: the name is still worth showing.
    if (read.error != 0)
        read.look.word = UnexaminedEntryWord(name, type == DT_DIR, m_store);
    return true;
}

DWORD SearchObject::LookAtOne(WIN32_FIND_DATAA& data)
{
    m_found.error = LookAtEntry(Found(), m_store, m_found.look, m_pinned);
    if (m_found.error != 0)
        return ErrorFromErrno(m_found.error);
    Report(data);
    return ERROR_SUCCESS;
}

int SearchObject::WriteFound(DWORD word) const
{
    if (m_name.empty())
        return EBADF;
    return m_found.error != 0 ? m_found.error : WriteEntryWord(Found(), m_found.look, word, m_pinned.Held() ? &m_pinned : nullptr);
}

void SearchObject::Report(WIN32_FIND_DATAA& data) const
{
    data.dwFileAttributes = m_found.look.word;
    data.cFileName.assign(m_name);
    data.cAlternateFileName.clear();
}
