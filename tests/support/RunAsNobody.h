#pragma once

#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <exception>
#include <functional>
#include <string>
#include <unistd.h>

// Root passes every permission check, so cases that depend on permissions run in a
// child process as the user nobody, group nogroup, with no other groups.

// True when this process may become nobody (it runs as root).
inline bool CanRunAsNobody()
{
    return geteuid() == 0;
}

// Runs body in a child process, as nobody when asNobody is set, and returns what it
// returned. The child's failures come back as text starting with "child:".
inline std::string RunInChild(bool asNobody, const std::function<std::string()>& body)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "child: no pipe";
    ChildSetup setup;
    setup.asNobody = asNobody;
    pid_t pid = StartChild(setup, [&] {
        close(pipeFds[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("child: exception: ") + error.what();
        }
        size_t written = 0;
        while (written < result.size()) {
            ssize_t n = write(pipeFds[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        return 0;
    });
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return "child: no fork";
    }
    std::string result;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = WaitChild(pid);
    if (status == childSetupFailed)
        return "child: cannot become nobody";
    if (status != 0)
        return "child: ended abnormally";
    return result;
}

// Runs body as nobody in a child process and returns what it returned.
inline std::string RunAsNobody(const std::function<std::string()>& body)
{
    return RunInChild(true, body);
}
