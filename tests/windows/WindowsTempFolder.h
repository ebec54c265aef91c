#pragma once

#include "platform/win32/Windows.h"

#include <stdexcept>
#include <string>

// A fresh folder in the system's temporary folder, made and removed with the Win32 calls,
// with all it holds (read-only entries included) when the object goes.
class WindowsTempFolder {
public:
    WindowsTempFolder()
    {
        char base[MAX_PATH + 1];
        DWORD length = GetTempPathA(sizeof base, base);
        if (length == 0 || length > sizeof base)
            throw std::runtime_error("no temporary folder");
        for (unsigned attempt = 0; attempt < 1000; ++attempt) {
            std::string path = std::string(base) + "attribox-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
            if (CreateDirectoryA(path.c_str(), nullptr)) {
                m_path = path;
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }

    ~WindowsTempFolder() { Remove(m_path); }

    WindowsTempFolder(const WindowsTempFolder&) = delete;
    WindowsTempFolder& operator=(const WindowsTempFolder&) = delete;

    const std::string& Path() const { return m_path; }

    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }

    // Creates a file holding content and returns its path.
    std::string File(const std::string& name, const std::string& content = {}) const
    {
        std::string path = PathOf(name);
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot create " + path);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    // Creates a sub-folder and returns its path.
    std::string Folder(const std::string& name) const
    {
        std::string path = PathOf(name);
        if (!CreateDirectoryA(path.c_str(), nullptr))
            throw std::runtime_error("cannot create " + path);
        return path;
    }

private:
    static void Remove(const std::string& path)
    {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DWORD word = GetFileAttributesA(path.c_str());
        if (word != INVALID_FILE_ATTRIBUTES && (word & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            WIN32_FIND_DATAA data;
            HANDLE search = FindFirstFileA((path + "\\*").c_str(), &data);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    std::string name = data.cFileName;
                    if (name != "." && name != "..")
                        Remove(path + "\\" + name);
                } while (FindNextFileA(search, &data));
                FindClose(search);
            }
            RemoveDirectoryA(path.c_str());
        } else {
            DeleteFileA(path.c_str());
        }
    }

    std::string m_path;
};

// Makes a folder the working folder for the life of the object, then goes back.
class ScopedWindowsWorkingFolder {
public:
    explicit ScopedWindowsWorkingFolder(const std::string& path)
    {
        char previous[MAX_PATH + 1];
        DWORD length = GetCurrentDirectoryA(sizeof previous, previous);
        if (length == 0 || length > sizeof previous)
            throw std::runtime_error("cannot read the working folder");
        m_previous = previous;
        if (!SetCurrentDirectoryA(path.c_str()))
            throw std::runtime_error("cannot enter " + path);
    }

    ~ScopedWindowsWorkingFolder() { SetCurrentDirectoryA(m_previous.c_str()); }

    ScopedWindowsWorkingFolder(const ScopedWindowsWorkingFolder&) = delete;
    ScopedWindowsWorkingFolder& operator=(const ScopedWindowsWorkingFolder&) = delete;

private:
    std::string m_previous;
};
