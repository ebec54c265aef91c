#pragma once

#include <string_view>
#include <vector>

// A search pattern of Windows, as attrib takes it, matched by the program itself: cmd.exe
// expands no wildcards, and the shell of Linux leaves a quoted one alone. "*" stands for
// any run of characters and "?" for one character, and the letters of the Latin, Greek and
// Cyrillic alphabets match in either case. Dots follow Windows' rules: "*.*" matches every
// name, with or without a dot; a "*" before a dot stops at a name's last dot ("*.log" does
// not match "a.log.old"); a dot before a wildcard or at the end may stand for the end of a
// name ("a.*" matches "a", "*." the names without a dot); and a "?" stands for nothing at
// a name's dot or end ("a?.txt" matches "a.txt"). A byte that is not part of valid UTF-8
// is a character of its own.
class SearchPattern {
public:
    explicit SearchPattern(std::string_view pattern);

    // Whether a name holds "*" or "?", and so may be a pattern.
    static bool HoldsWildcard(std::string_view name);

    bool Matches(std::string_view name) const;

private:
    // The pattern characters that kernel32 makes of "*", "?" and "." before the file system
    // matches a name: DosStar is a "*" before a dot, DosDot a dot before a wildcard or at the
    // end, and every "?" is a DosQm.
    enum class Kind {
        Character,
        Star,
        DosStar,
        DosQm,
        DosDot,
    };

    struct Token {
        Kind kind { Kind::Character };
        char32_t character { 0 };
    };

    std::vector<Token> m_tokens;
};
