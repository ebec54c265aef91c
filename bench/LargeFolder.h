#pragma once

#include "bench/FileSystemName.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

// A temporary folder of count empty files named entry-N, a quarter of them carrying an
// archive record as files touched by Samba or Wine would. With a name length, each name is
// padded to that many bytes.
inline std::unique_ptr<TempFolder> LargeFolder(int count, std::size_t nameLength = 0)
{
    auto folder = std::make_unique<TempFolder>();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        std::string name = "entry-" + std::to_string(i);
        if (name.size() < nameLength)
            name += "-" + std::string(nameLength - name.size() - 1, 'x');
        std::string path = folder->PathOf(name);
        int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
        if (i % 4 == 0)
            lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string length = nameLength > 0 ? " of " + std::to_string(nameLength) + "-byte names" : "";
    std::printf("folder of %d entries%s built in %.1f s in %s on %s\n", count, length.c_str(), seconds,
        folder->Path().c_str(), FileSystemName(folder->Path()).c_str());
    return folder;
}
