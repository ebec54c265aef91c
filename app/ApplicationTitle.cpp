#include "app/ApplicationTitle.h"

#include "platform/rtl/SysUtils.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

constexpr std::size_t NotDecoded = static_cast<std::size_t>(-1);
constexpr std::size_t Incomplete = static_cast<std::size_t>(-2);

// The text with every character after the first in lower case, read and written in the
// locale's encoding; a byte that does not decode is kept as it is.
std::string LowerCaseAfterFirst(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    std::mbstate_t state {};
    std::size_t i = 0;
    while (i < text.size()) {
        wchar_t wide = 0;
        std::size_t length = std::mbrtowc(&wide, text.data() + i, text.size() - i, &state);
        if (length == NotDecoded || length == Incomplete || length == 0) {
            result += text[i++];
            state = {};
            continue;
        }
        char bytes[MB_LEN_MAX];
        std::mbstate_t out {};
        std::size_t written = NotDecoded;
        if (i > 0)
            written = std::wcrtomb(bytes, static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(wide))), &out);
        if (written == NotDecoded)
            result.append(text, i, length);
        else
            result.append(bytes, written);
        i += length;
    }
    return result;
}

}

std::string ApplicationTitle(const std::string& programPath)
{
    std::string title = programPath.substr(programPath.find_last_of(PathDelim) + 1);
    return LowerCaseAfterFirst(title.substr(0, title.find('.')));
}
