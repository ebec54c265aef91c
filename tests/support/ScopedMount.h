#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// Mounts a file system of the given type on a folder for the life of the object. Only
// root can mount: Mounted() tells whether it worked and Error() why not.
class ScopedMount {
public:
    ScopedMount(const std::string& type, const std::string& folder)
        : m_folder(folder)
    {
        if (mount("none", folder.c_str(), type.c_str(), 0, nullptr) == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }

    ~ScopedMount()
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }

    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Error() const { return m_error; }

    // Makes the mount read only; false when that fails.
    bool RemountReadOnly()
    {
        return mount("none", m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_folder;
    std::string m_error;
    bool m_mounted { false };
};
