/*
 * Asks statfs for the type number of a path's file system and turns it into a label.
 */
#pragma once

#include <cstdio>
#include <string>
#include <sys/vfs.h>

// The kind of file system a folder lives on, for the report.
inline std::string FileSystemName(const std::string& path)
{
    struct statfs info { };
    if (statfs(path.c_str(), &info) != 0)
        return "unknown";
    // 0x9123683E does not fit a signed 32-bit long; the unsigned cast lets it match where f_type
    // is that narrow.
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:
        return "ext4 (disk)";
    case 0x01021994:
        return "tmpfs (memory)";
    case 0x9123683E:
        return "btrfs (disk)";
    case 0x58465342:
        return "xfs (disk)";
    default:
        char name[32];
        std::snprintf(name, sizeof name, "file system 0x%lx", static_cast<unsigned long>(info.f_type));
        return name;
    }
}
