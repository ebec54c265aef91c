#pragma once

#include <sys/stat.h>

// Sets the process's umask for the life of the object, then puts the old one back. A
// program started meanwhile inherits it.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask)
        : m_old(umask(mask))
    {
    }
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};
