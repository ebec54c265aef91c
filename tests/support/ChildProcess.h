#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The tests' one way to start a child process, whether it runs a program or a part of the
// test itself.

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

// The exit status of a child that could not take its setup.
inline constexpr int childSetupFailed = 126;

// A limit a child runs under: a resource of setrlimit and the value of both its limits.
struct ProgramLimit {
    int resource { RLIMIT_NOFILE };
    rlim_t value { RLIM_INFINITY };
};

// What a child changes in itself before it runs; each field left as it is keeps the test
// process's own.
struct ChildSetup {
    // The working folder.
    std::string folder;
    // Descriptors that become the standard output and the standard error.
    int out { -1 };
    int err { -1 };
    // The child runs as the user nobody, group nogroup, with no other groups.
    bool asNobody { false };
    // The child is sent SIGTERM when the test process ends, as a daemon that must not
    // outlive the test is.
    bool endsWithTest { false };
    // Limits set last, so that the setup itself is not held to them.
    std::vector<ProgramLimit> limits {};
};

// Forks a child that takes the setup and then runs body; the child's exit status is what
// body returns, or childSetupFailed when a step of the setup failed. Returns the child's
// pid, or -1 when no child could be made.
inline pid_t StartChild(const ChildSetup& setup, const std::function<int()>& body)
{
    // Looked up before the fork, since the child of a process with threads must take no
    // lock that another thread may have held.
    uid_t uid = NobodyUid();
    gid_t gid = NogroupGid();
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (setup.endsWithTest && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent))
        _exit(childSetupFailed);
    if ((setup.out >= 0 && dup2(setup.out, STDOUT_FILENO) < 0) || (setup.err >= 0 && dup2(setup.err, STDERR_FILENO) < 0))
        _exit(childSetupFailed);
    if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0)
        _exit(childSetupFailed);
    if (setup.asNobody && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0))
        _exit(childSetupFailed);
    for (const ProgramLimit& limit : setup.limits) {
        const rlimit value { limit.value, limit.value };
        if (setrlimit(limit.resource, &value) != 0)
            _exit(childSetupFailed);
    }
    _exit(body());
}

// Starts program with arguments in a child that takes the setup. The program is opened
// before the fork, so that it runs from wherever it was built even as nobody, who may not
// enter that folder (a home folder, a clone made in `mktemp -d`). A program that cannot
// be run ends the child with 127.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments, const ChildSetup& setup)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int programFd = open(program.c_str(), O_PATH | O_CLOEXEC);
    pid_t pid = StartChild(setup, [&] {
        fexecve(programFd, argv.data(), environ);
        return 127;
    });
    if (programFd >= 0)
        close(programFd);
    return pid;
}

// Waits for the child to end: its exit status, or 128 plus the signal that ended it; -1
// when pid is no child of this process.
inline int WaitChild(pid_t pid)
{
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the child has ended, without waiting for it; an ended child is gone after this.
inline bool ChildEnded(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

// Sends the child the signal and waits for its end.
inline void EndChild(pid_t pid, int signal)
{
    kill(pid, signal);
    WaitChild(pid);
}
