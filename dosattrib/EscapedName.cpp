#include "dosattrib/EscapedName.h"

#include <cstdint>

namespace {

void AppendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

void AppendControl(std::string& out, unsigned char byte)
{
    static constexpr char letters[] = "abtnvfr";
    if (byte >= '\a' && byte <= '\r') {
        out += '\\';
        out += letters[byte - '\a'];
    } else {
        AppendOctal(out, byte);
    }
}

// The length of the valid UTF-8 sequence that starts name at offset, and its code
// point; 0 when the bytes there are not one (a stray continuation byte, an overlong
// form, a surrogate, a code point past U+10FFFF, a sequence cut short).
size_t Utf8Sequence(std::string_view name, size_t offset, std::uint32_t& codePoint)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(name[offset + i]); };
    unsigned char lead = byte(0);
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (name.size() - offset < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

bool IsControlOrSeparator(std::uint32_t codePoint)
{
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

}

std::string EscapedName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        auto byte = static_cast<unsigned char>(name[i]);
        if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendControl(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else {
            std::uint32_t codePoint = 0;
            size_t length = Utf8Sequence(name, i, codePoint);
            if (length == 0) {
                AppendOctal(out, byte);
                ++i;
            } else {
                std::string_view sequence = name.substr(i, length);
                if (IsControlOrSeparator(codePoint)) {
                    for (char c : sequence)
                        AppendOctal(out, static_cast<unsigned char>(c));
                } else {
                    out += sequence;
                }
                i += length;
            }
        }
    }
    return out;
}
