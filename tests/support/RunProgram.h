#pragma once

#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

// What a program run as a process wrote and how it ended.
struct ProgramResult {
    std::string out;
    std::string err;
    // The exit status, or 128 plus the signal that ended it, or -1 when it did not run.
    int status { -1 };
};

// Runs program with arguments in folder, as the user nobody when asNobody is set and under
// limits, and collects its standard output and standard error.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& folder, bool asNobody = false, const std::vector<ProgramLimit>& limits = {})
{
    ProgramResult result;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    ChildSetup setup;
    setup.folder = folder;
    setup.out = outPipe[1];
    setup.err = errPipe[1];
    setup.asNobody = asNobody;
    setup.limits = limits;
    pid_t pid = StartProgram(program, arguments, setup);
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    // Both streams are read as they come, so that a child filling one pipe never waits
    // on a parent reading the other.
    pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
    std::string* sinks[2] = { &result.out, &result.err };
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    result.status = WaitChild(pid);
    return result;
}
