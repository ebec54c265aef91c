#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A chain of nested folders deeper than any path the kernel takes in one call, made and
// removed one level at a time through descriptors. The innermost folder holds a file.

// Makes levels nested folders named name inside folder, and leaf inside the innermost.
// Returns false when a level could not be made.
inline bool MakeDeepTree(const std::string& folder, const std::string& name, int levels, const std::string& leaf)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0 && level < levels; ++level) {
        int next = mkdirat(fd, name.c_str(), 0755) == 0 ? openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    int file = openat(fd, leaf.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    close(fd);
    if (file < 0)
        return false;
    close(file);
    return true;
}

// Opens the innermost folder of a tree MakeDeepTree made, or -1.
inline int OpenDeepest(const std::string& folder, const std::string& name, int levels)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0 && level < levels; ++level) {
        int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

// Removes the folder name of folder with everything below it, however deep, holding one
// folder open at a time: it goes down to a folder with no sub-folder, empties it, and goes
// back up by "..", where the emptied folder is removed.
inline void RemoveDeepTree(const std::string& folder, const std::string& name)
{
    int top = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0)
        return;
    struct stat topStatus { };
    fstat(top, &topStatus);
    int fd = openat(top, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd >= 0) {
        int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
        std::string below;
        while (dir != nullptr && below.empty()) {
            const dirent* entry = readdir(dir);
            if (entry == nullptr)
                break;
            std::string entryName = entry->d_name;
            if (entryName != "." && entryName != ".." && unlinkat(fd, entryName.c_str(), 0) != 0
                && unlinkat(fd, entryName.c_str(), AT_REMOVEDIR) != 0)
                below = entryName;
        }
        if (dir != nullptr)
            closedir(dir);
        int next = below.empty() ? openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                 : openat(fd, below.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status { };
        bool atTop = below.empty() && next >= 0 && fstat(next, &status) == 0 && status.st_ino == topStatus.st_ino
            && status.st_dev == topStatus.st_dev;
        close(fd);
        fd = atTop ? -1 : next;
        if (atTop)
            close(next);
    }
    unlinkat(top, name.c_str(), AT_REMOVEDIR);
    close(top);
}
