#include "dosattrib/EscapedName.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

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

bool IsControlOrSeparator(char32_t codePoint)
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
        if (byte == '\\' && PathDelim != '\\') {
            out += "\\\\";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendControl(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else {
            char32_t codePoint = 0;
            size_t length = Utf8SequenceAt(name.substr(i), codePoint);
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
