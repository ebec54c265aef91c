#include "platform/win32/FindHandle.h"

#include "platform/win32/ErrorTable.h"
#include "platform/win32/FileNameMatch.h"
#include "platform/win32/stores/AttributeStore.h"

#include <cerrno>
#include <utility>

FindHandle::FindHandle(DIR* dir, std::string prefix, std::string pattern)
    : m_prefix(std::move(prefix))
    , m_pattern(std::move(pattern))
    , m_dir(dir)
    , m_dirFd(dirfd(dir))
    , m_store(m_dirFd)
    , m_reads(std::make_unique<ParallelReads>(
          [this](std::string_view& name, unsigned char& type) { return NextName(name, type); },
          [this](const char* name, unsigned char type, DWORD& word) { return ReadWord(name, type, word); }))
{
}

FindHandle::~FindHandle()
{
    // The pool's threads read the folder until they are stopped.
    m_reads.reset();
    closedir(m_dir);
}

bool FindHandle::Next(WIN32_FIND_DATAA& data, DWORD& error)
{
    if (!m_reads->Next(data.cFileName, data.dwFileAttributes, error))
        return false;
    data.cAlternateFileName.clear();
    return true;
}

DWORD FindHandle::NextName(std::string_view& name, unsigned char& type)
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

bool FindHandle::ReadWord(const char* name, unsigned char type, DWORD& word) const
{
    // Each thread joins its paths in a room of its own.
    thread_local std::string path;
    path.assign(m_prefix).append(name);
    std::string_view ownName(name);
    if (ReadEntryWord(m_dirFd, name, path.c_str(), ownName, m_store, word))
        return true;
    // The entry was removed since the folder was read.
    if (errno == ENOENT)
        return false;
    // The folder can be read but not searched: the name is still worth showing.
    word = (type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : 0)
        | (m_store.Own() != WordStore::Ntfs && IsDotName(ownName) ? FILE_ATTRIBUTE_HIDDEN : 0);
    if (word == 0)
        word = FILE_ATTRIBUTE_NORMAL;
    return true;
}
