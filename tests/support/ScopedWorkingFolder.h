#pragma once

#include <stdexcept>
#include <string>
#include <unistd.h>

// Makes a folder the working folder for the life of the object, then goes back.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& path)
    {
        char* previous = getcwd(nullptr, 0);
        if (previous == nullptr)
            throw std::runtime_error("cannot read the working folder");
        m_previous = previous;
        free(previous);
        if (chdir(path.c_str()) != 0)
            throw std::runtime_error("cannot enter " + path);
    }

    ~ScopedWorkingFolder() { static_cast<void>(chdir(m_previous.c_str()) == 0); }

    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::string m_previous;
};
