#include "platform/win32/posix/PathEntry.h"

#include "platform/win32/posix/ErrorTable.h"
#include "platform/win32/posix/LongPath.h"
#include "platform/win32/posix/PathName.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

PathEntry::~PathEntry()
{
    if (m_folder != AT_FDCWD && !m_reported)
        close(m_folder);
}

DWORD PathEntry::Open(const char* path)
{
    std::string_view name;
    m_reported = ReportedFolder::Holding(path, name);
    if (m_reported) {
        m_name = name;
        m_folder = m_reported->Descriptor();
        return ERROR_SUCCESS;
    }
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
    if (m_reported) {
        folder = fcntl(m_folder, F_DUPFD_CLOEXEC, 0);
        m_reported.reset();
    }
    m_folder = AT_FDCWD;
    return folder;
}
