#include "platform/win32/posix/PathEntry.h"

#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/LongPath.h"
#include "platform/win32/posix/PathName.h"

#include <cerrno>
#include <unistd.h>

PathEntry::~PathEntry()
{
    if (m_folder != AT_FDCWD)
        close(m_folder);
}

DWORD PathEntry::Open(const char* path)
{
    std::string_view last = LastComponent(path);
    std::string_view parent = ParentFolder(path);
    // The root folder is the entry "." of itself.
    m_name = last == "/" ? std::string(".") : std::string(last);
    if (parent.empty())
        return ERROR_SUCCESS;
    m_folder = OpenLongPath(std::string(parent).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder >= 0)
        return ERROR_SUCCESS;
    int error = errno;
    m_folder = AT_FDCWD;
    return error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error);
}

int PathEntry::ReleaseFolder()
{
    int folder = m_folder;
    m_folder = AT_FDCWD;
    return folder;
}
