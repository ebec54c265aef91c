#include "platform/win32/posix/FileNameMatch.h"

#include <gtest/gtest.h>

TEST(FileNameMatch, Patterns)
{
    struct Case {
        std::string pattern;
        std::string name;
        bool matches;
    };
    const Case cases[] = {
        { "*.*", "noDot", true },
        { "*.*", ".", true },
        { "*.*", "..", true },
        { "*", "a\\b\n\xff", true },
        { "*.txt", "a.txt", true },
        { "*.txt", "a.TXT", false },
        { "*.txt", "a.txt.bak", false },
        { "a*b*c", "aXXbYYbc", true },
        { "a*b*c", "aXXbYYbd", false },
        { "?", "\xff", true },
        { "?", "ab", false },
        { "??", "ab", true },
        { "a?c", "abc", true },
        { "a?c", "ac", false },
        { "**x", "x", true },
        { "x*", "x", true },
        { "name", "name", true },
        { "name", "nam", false },
        { "\xff*", "\xff\xfe", true },
        { "", "a", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameMatches(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}
