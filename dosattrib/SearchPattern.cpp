#include "dosattrib/SearchPattern.h"

#include "platform/rtl/Utf8.h"

namespace {

// A byte outside valid UTF-8 stands for itself, apart from every code point.
constexpr char32_t strayByte = 0x110000;

// The small letter of a capital of the alphabets that have them in pairs.
char32_t Folded(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Latin Extended-A pairs each capital with the small letter after it.
    if ((c >= 0x100 && c <= 0x137 && c % 2 == 0) || (c >= 0x139 && c <= 0x148 && c % 2 == 1)
        || (c >= 0x14A && c <= 0x177 && c % 2 == 0) || (c >= 0x179 && c <= 0x17E && c % 2 == 1))
        return c + 1;
    if (c == 0x178)
        return 0xFF;
    // Greek's final sigma is the small sigma at a word's end.
    if (c == 0x3C2)
        return 0x3C3;
    return c;
}

std::vector<char32_t> FoldedCharacters(std::string_view text)
{
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        size_t length = Utf8SequenceAt(text.substr(i), code);
        if (length == 0) {
            characters.push_back(strayByte + static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            characters.push_back(Folded(code));
            i += length;
        }
    }
    return characters;
}

}

SearchPattern::SearchPattern(std::string_view pattern)
{
    std::vector<char32_t> characters = FoldedCharacters(pattern);
    for (size_t i = 0; i < characters.size(); ++i) {
        char32_t next = i + 1 < characters.size() ? characters[i + 1] : 0;
        if (characters[i] == '*')
            m_tokens.push_back({ next == '.' ? Kind::DosStar : Kind::Star });
        else if (characters[i] == '?')
            m_tokens.push_back({ Kind::DosQm });
        else if (characters[i] == '.' && (next == '*' || next == '?' || i + 1 == characters.size()))
            m_tokens.push_back({ Kind::DosDot });
        else
            m_tokens.push_back({ Kind::Character, characters[i] });
    }
}

bool SearchPattern::HoldsWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// Whether the tokens from each place on match the name from each place on, worked out from
// the ends back: at most pattern length times name length steps, whatever the wildcards.
bool SearchPattern::Matches(std::string_view text) const
{
    std::vector<char32_t> name = FoldedCharacters(text);
    const size_t end = name.size();
    size_t lastDot = std::string_view::npos;
    for (size_t at = 0; at < end; ++at) {
        if (name[at] == '.')
            lastDot = at;
    }
    // after[at]: the tokens after this one match the name from at on; here[at]: this one
    // and those after it do.
    std::vector<char> after(end + 1, 0);
    std::vector<char> here(end + 1, 0);
    after[end] = 1;
    for (size_t token = m_tokens.size(); token-- > 0;) {
        const Token& t = m_tokens[token];
        for (size_t at = end + 1; at-- > 0;) {
            bool atEnd = at == end;
            switch (t.kind) {
            case Kind::Character:
                here[at] = !atEnd && name[at] == t.character && after[at + 1];
                break;
            case Kind::Star:
                here[at] = after[at] || (!atEnd && here[at + 1]);
                break;
            case Kind::DosStar:
                // Never past the name's last dot.
                here[at] = after[at] || (!atEnd && at != lastDot && here[at + 1]);
                break;
            case Kind::DosQm:
                here[at] = atEnd || name[at] == '.' ? after[at] : after[at + 1];
                break;
            case Kind::DosDot:
                here[at] = atEnd ? after[at] : name[at] == '.' && after[at + 1];
                break;
            }
        }
        std::swap(after, here);
    }
    return after[0] != 0;
}
