#pragma once

#include <cstdio>
#include <string>

// The separator between a folder and a name on this platform.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// printf-style formatting into a string of whatever length the result needs.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return {};
    std::string result(static_cast<size_t>(length), '\0');
    std::snprintf(result.data(), result.size() + 1, format, args...);
#pragma GCC diagnostic pop
    return result;
}
