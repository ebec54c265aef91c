#pragma once

#include "platform/win32/Windows.h"

#include <array>
#include <string>

// The attributes a sign names, each with its letter and its column in a listing line.
struct AttributeLetter {
    char letter;
    int bit;
    int column;
};

inline constexpr std::array<AttributeLetter, 4> attributeLetters { {
    { 'R', FILE_ATTRIBUTE_READONLY, 3 },
    { 'A', FILE_ATTRIBUTE_ARCHIVE, 0 },
    { 'S', FILE_ATTRIBUTE_SYSTEM, 1 },
    { 'H', FILE_ATTRIBUTE_HIDDEN, 2 },
} };

// The four letter columns of a listing line: A, S, H and R, each its letter when the
// word has the bit and a space when it has not ("A H " for archive and hidden).
std::string AttributeLetters(int word);
