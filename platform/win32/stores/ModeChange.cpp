#include "platform/win32/stores/ModeChange.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

// fchmodat2 came with Linux 6.6, after the C library headers this builds with.
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

// The entry is opened without following a link and changed through that descriptor,
// so a link put in its place in the meantime is never followed. A kernel older than
// fchmodat2 is reached through the descriptor's name in /proc, which names the very
// entry the descriptor holds.
int ChangeMode(const char* path, const struct stat& seen, mode_t mode)
{
    int fd = open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat now;
    if (fstat(fd, &now) != 0)
        error = errno;
    else if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino)
        error = ENOENT;
    else if (syscall(SYS_fchmodat2, fd, "", mode, AT_EMPTY_PATH) != 0) {
        error = errno;
        if (error == ENOSYS)
            error = chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode) == 0 ? 0 : errno;
    }
    close(fd);
    return error;
}
