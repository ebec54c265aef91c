#include "platform/win32/posix/ReportedFolder.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace {

std::mutex reportedMutex;
std::shared_ptr<const ReportedFolder> reported;

}

ReportedFolder::ReportedFolder(std::string path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

ReportedFolder::~ReportedFolder()
{
    close(m_fd);
}

void ReportedFolder::Report(std::string path)
{
    // "." is the working folder itself, the one whose path was just read.
    int fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    auto folder = fd >= 0 ? std::make_shared<const ReportedFolder>(std::move(path), fd) : nullptr;
    std::lock_guard lock(reportedMutex);
    reported = std::move(folder);
}

std::shared_ptr<const ReportedFolder> ReportedFolder::Holding(std::string_view path, std::string_view& name)
{
    std::shared_ptr<const ReportedFolder> folder;
    {
        std::lock_guard lock(reportedMutex);
        folder = reported;
    }
    if (!folder)
        return nullptr;
    const std::string& prefix = folder->m_path;
    if (path.size() <= prefix.size() + 1 || !path.starts_with(prefix) || path[prefix.size()] != '/')
        return nullptr;
    std::string_view rest = path.substr(prefix.size() + 1);
    if (rest.find('/') != std::string_view::npos)
        return nullptr;
    name = rest;
    return folder;
}
