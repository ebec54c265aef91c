#include "platform/win32/posix/LongPath.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

int OpenLongPath(const char* path, int flags)
{
    int fd = open(path, flags);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return fd;
    std::string_view rest(path);
    int folder = AT_FDCWD;
    if (rest.starts_with('/')) {
        folder = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return -1;
    }
    for (;;) {
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
        size_t slash = rest.find('/');
        std::string component(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        bool last = rest.find_first_not_of('/') == std::string_view::npos;
        int next = last ? openat(folder, component.empty() ? "." : component.c_str(), flags)
                        : openat(folder, component.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        if (folder != AT_FDCWD)
            close(folder);
        if (next < 0 || last) {
            errno = error;
            return next;
        }
        folder = next;
    }
}
