#pragma once

#include <cstddef>
#include <string_view>

// The length of the valid UTF-8 sequence that starts bytes, with its code point in code; 0
// when the first byte starts none (a stray continuation byte, an overlong form, a surrogate,
// a code beyond U+10FFFF, or a sequence cut short). An ASCII byte is a sequence of one.
std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& code);
