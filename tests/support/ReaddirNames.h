#pragma once

#include <dirent.h>
#include <string>
#include <vector>

// What readdir reports for a folder, in its order; nothing when it cannot be opened.
inline std::vector<std::string> ReaddirNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}
