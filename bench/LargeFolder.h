#pragma once

#include "bench/FileSystemName.h"
#include "tests/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

// A temporary folder of count empty files named entry-N, a quarter of them carrying an
// archive record as files touched by Samba or Wine would.
inline std::unique_ptr<TempFolder> LargeFolder(int count)
{
    auto folder = std::make_unique<TempFolder>();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        std::string path = folder->PathOf("entry-" + std::to_string(i));
        int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
        if (i % 4 == 0)
            lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("folder of %d entries built in %.1f s in %s on %s\n", count, seconds, folder->Path().c_str(),
        FileSystemName(folder->Path()).c_str());
    return folder;
}
