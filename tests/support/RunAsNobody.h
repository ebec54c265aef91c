#pragma once

#include <cerrno>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Root passes every permission check, so cases that depend on permissions run in a
// child process as the user nobody, group nogroup, with no other groups.

inline uid_t NobodyUid()
{
    const passwd* user = getpwnam("nobody");
    return user != nullptr ? user->pw_uid : 65534;
}

inline gid_t NogroupGid()
{
    const group* entry = getgrnam("nogroup");
    return entry != nullptr ? entry->gr_gid : 65534;
}

// True when this process may become nobody (it runs as root).
inline bool CanRunAsNobody()
{
    return geteuid() == 0;
}

// Runs body in a child process, as nobody when asNobody is set, and returns what it
// returned. The child's failures come back as text starting with "child:".
inline std::string RunInChild(bool asNobody, const std::function<std::string()>& body)
{
    uid_t uid = NobodyUid();
    gid_t gid = NogroupGid();
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "child: no pipe";
    pid_t pid = fork();
    if (pid < 0)
        return "child: no fork";
    if (pid == 0) {
        close(pipeFds[0]);
        std::string result;
        if (asNobody
            && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)) {
            result = "child: cannot become nobody";
        } else {
            try {
                result = body();
            } catch (const std::exception& error) {
                result = std::string("child: exception: ") + error.what();
            }
        }
        size_t written = 0;
        while (written < result.size()) {
            ssize_t n = write(pipeFds[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(pipeFds[1]);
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
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child: ended abnormally";
    return result;
}

// Runs body as nobody in a child process and returns what it returned.
inline std::string RunAsNobody(const std::function<std::string()>& body)
{
    return RunInChild(true, body);
}
