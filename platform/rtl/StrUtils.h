#pragma once

#include <cstddef>
#include <string_view>

// Whether text starts with subText, the ASCII letters matching in either case and every
// other byte only itself: bytes that are not ASCII are compared as they are, undecoded.
inline bool StartsText(std::string_view subText, std::string_view text)
{
    if (text.size() < subText.size())
        return false;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (std::size_t i = 0; i < subText.size(); ++i) {
        if (lower(static_cast<unsigned char>(text[i])) != lower(static_cast<unsigned char>(subText[i])))
            return false;
    }
    return true;
}
