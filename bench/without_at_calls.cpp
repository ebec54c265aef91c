// Runs a program as on a kernel before Linux 6.6 (Debian 12's own): the calls relative to a
// folder or a descriptor that came later (fchmodat2, and the attribute calls of 6.13) answer
// ENOSYS, so that the program takes the roads it has for such a kernel. The filter goes
// with the program through exec.
#include "tests/support/WithoutSystemCalls.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: without_at_calls PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    if (!AsOnLinux61()) {
        std::fprintf(stderr, "without_at_calls: the calls could not be taken away\n");
        return 126;
    }
    execv(argv[1], argv + 1);
    std::perror("without_at_calls");
    return 127;
}
