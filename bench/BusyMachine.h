#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Real work beside a benchmark, as a build runs beside the program on a desktop: loops of
// compiles of the project's own sources (ATTRIBOX_SOURCE_DIR), each in a process group of its
// own. They may run on every core even when the benchmark is pinned to a few, so that the
// scheduler moves them across the benchmark's cores. ATTRIBOX_BENCH_BUSY=N asks for N loops.
class BusyMachine {
public:
    explicit BusyMachine(unsigned loops)
    {
        for (unsigned i = 0; i < loops; ++i) {
            pid_t pid = fork();
            if (pid == 0)
                RunLoop(i);
            if (pid > 0)
                m_loops.push_back(pid);
        }
        if (!m_loops.empty())
            std::printf("busy machine: %zu loops of compiles of the project's sources, on every core\n", m_loops.size());
    }

    ~BusyMachine()
    {
        for (pid_t pid : m_loops)
            kill(-pid, SIGTERM);
        for (pid_t pid : m_loops)
            waitpid(pid, nullptr, 0);
    }

    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

    static unsigned LoopsAsked()
    {
        const char* loops = std::getenv("ATTRIBOX_BENCH_BUSY");
        return loops == nullptr ? 0 : static_cast<unsigned>(std::strtoul(loops, nullptr, 10));
    }

private:
    // The child: every core, and the sources from the index-th on, compiled over and over.
    [[noreturn]] static void RunLoop(unsigned index)
    {
        setpgid(0, 0);
        cpu_set_t every;
        CPU_ZERO(&every);
        for (long cpu = 0; cpu < sysconf(_SC_NPROCESSORS_CONF) && cpu < CPU_SETSIZE; ++cpu)
            CPU_SET(cpu, &every);
        sched_setaffinity(0, sizeof every, &every);
        // The loops start at different sources, so that they are not all in the same step.
        const std::string script = "cd \"$0\" || exit 1; offset=$1;"
                                   " set -- attributes/*.cpp core/*.cpp dosattrib/*.cpp platform/rtl/*.cpp platform/win32/posix/*.cpp;"
                                   " n=$((offset % $#)); while [ $n -gt 0 ]; do set -- \"$@\" \"$1\"; shift; n=$((n - 1)); done;"
                                   " while :; do for f in \"$@\"; do g++ -std=c++20 -O2 -I. -c \"$f\" -o /dev/null 2>/dev/null; done; done";
        const std::string offset = std::to_string(index * 7);
        execl("/bin/sh", "sh", "-c", script.c_str(), ATTRIBOX_SOURCE_DIR, offset.c_str(), nullptr);
        _exit(127);
    }

    std::vector<pid_t> m_loops;
};
