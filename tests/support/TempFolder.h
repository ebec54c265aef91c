#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder in the system's temporary folder, removed with all it holds when the
// object goes. It can be entered by any user, so that a test may work in it as an
// unprivileged one.
class TempFolder {
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/attribox-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder in " + pattern);
        m_path = pattern;
        chmod(m_path.c_str(), 0755);
    }

    ~TempFolder() { Remove(m_path); }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // The path of name inside the folder.
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }

    // Creates a file holding content and returns its path.
    std::string File(const std::string& name, const std::string& content = {}) const
    {
        std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Creates an empty file with the given mode at any path.
    static void Touch(const std::string& path, mode_t mode)
    {
        std::ofstream(path, std::ios::binary);
        chmod(path.c_str(), mode);
    }

    // Creates a sub-folder and returns its path.
    std::string Folder(const std::string& name) const
    {
        std::string path = PathOf(name);
        mkdir(path.c_str(), 0755);
        return path;
    }

    // Creates folders nested inside this one until the path is longer than minLength, which
    // lets a test go past the classic 260-byte limit, and returns the innermost path.
    std::string DeepFolder(size_t minLength) const
    {
        std::string path = std::filesystem::canonical(m_path);
        for (char c = 'a'; path.size() <= minLength; ++c) {
            path += "/" + std::string(99, c);
            mkdir(path.c_str(), 0755);
        }
        return path;
    }

private:
    // Removes a tree whose folders may have been made read only by a test.
    static void Remove(const std::filesystem::path& path)
    {
        std::error_code error;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
            chmod(path.c_str(), 0700);
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                Remove(entry.path());
        }
        std::filesystem::remove(path, error);
    }

    std::string m_path;
};
