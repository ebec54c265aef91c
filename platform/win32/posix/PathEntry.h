#pragma once

#include "attributes/EntryAt.h"
#include "platform/win32/Windows.h"
#include "platform/win32/posix/ReportedFolder.h"

#include <memory>
#include <string>

// The entry that a path given to a file call names: the folder that holds it, opened
// once for the call (the working folder itself for a bare name, and the folder held since
// GetCurrentDirectoryA reported it for a name under the path it reported), and its own
// name there. Every later step of the call resolves only that name in that folder.
class PathEntry {
public:
    PathEntry() = default;
    ~PathEntry();
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;

    // Opens the folder of path. Returns ERROR_SUCCESS, or the error code of a folder on
    // the way that is missing (ERROR_PATH_NOT_FOUND) or refused.
    DWORD Open(const char* path);

    EntryAt Entry() const { return { m_folder, m_name.c_str() }; }
    const std::string& Name() const { return m_name; }

    // Hands the folder's descriptor (or AT_FDCWD) over to the caller, who closes it.
    int ReleaseFolder();

private:
    std::string m_name;
    // The reported working folder, when m_folder is its descriptor rather than one of its own.
    std::shared_ptr<const ReportedFolder> m_reported;
    int m_folder { AT_FDCWD };
};
