#pragma once

#include "platform/win32/Windows.h"

#include <string>

// The four letter columns of a listing line: A, S, H and R, each its letter when the
// word has the bit and a space when it has not ("A H " for archive and hidden).
std::string AttributeLetters(DWORD word);
