#pragma once

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

// Makes fchmodat2 fail with ENOSYS in this process from now on, as on a kernel older
// than Linux 6.6, so that a mode change takes its fallback path. It cannot be undone:
// call it in a child process (RunInChild). The call has the same number on every
// architecture, so the filter need not look at which one made it. Returns false when
// the filter could not be installed or does not act.
inline bool WithoutFchmodat2()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program { static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    // Without the filter a bad descriptor would give EBADF.
    return syscall(SYS_fchmodat2, -1, "", 0, AT_EMPTY_PATH) == -1 && errno == ENOSYS;
}
