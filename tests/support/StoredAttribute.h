#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/xattr.h>

// The attribute record of an entry as another program sees it: the raw bytes of its
// user.DOSATTRIB, read and written without the layer under test.

inline constexpr const char* attributeName = "user.DOSATTRIB";

// The record's bytes; nothing when the entry has none or it cannot be read.
inline std::optional<std::string> StoredValue(const std::string& path)
{
    char buffer[65536];
    ssize_t length = lgetxattr(path.c_str(), attributeName, buffer, sizeof buffer);
    if (length < 0)
        return std::nullopt;
    return std::string(buffer, static_cast<size_t>(length));
}

inline void Store(const std::string& path, const std::string& value)
{
    ASSERT_EQ(lsetxattr(path.c_str(), attributeName, value.data(), value.size(), 0), 0) << path;
}
