#pragma once

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <initializer_list>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// The calls that kernels older than the one at hand lack. Their numbers are the same on
// every architecture, so a filter need not look at which one made a call.
inline constexpr long fchmodat2Call = 452; // Linux 6.6
inline constexpr long setxattratCall = 463; // Linux 6.13, with the three below
inline constexpr long getxattratCall = 464;
inline constexpr long listxattratCall = 465;
inline constexpr long removexattratCall = 466;

// Makes the given system calls fail with ENOSYS in this process from now on, as on a
// kernel that lacks them, so that the layer takes its fallback paths. It cannot be undone:
// call it in a child process (RunInChild). Returns false when the filter could not be
// installed or does not act.
inline bool WithoutSystemCalls(std::initializer_list<long> calls)
{
    std::vector<sock_filter> filter { BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)) };
    for (long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program { static_cast<unsigned short>(filter.size()), filter.data() };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    // Without the filter a bad descriptor would give EBADF.
    for (long call : calls) {
        if (syscall(call, -1, "", 0, nullptr, nullptr, 0) != -1 || errno != ENOSYS)
            return false;
    }
    return true;
}

// A kernel before Linux 6.6, Debian 12's own among them: no fchmodat2 and none of the
// attribute calls relative to a folder.
inline bool AsOnLinux61()
{
    return WithoutSystemCalls({ fchmodat2Call, setxattratCall, getxattratCall, listxattratCall, removexattratCall });
}
