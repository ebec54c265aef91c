#include "dosattrib/SearchPattern.h"

#include <gtest/gtest.h>

TEST(SearchPattern, MatchesAsWindowsMatchesASearchPattern)
{
    struct Case {
        std::string pattern;
        std::string name;
        bool matches;
    };
    const Case cases[] = {
        { "*.*", "README", true },
        { "*.*", "a.b.c", true },
        { "*", ".hidden", true },
        { "*.log", "a.log", true },
        { "*.log", "B.LOG", true },
        { "*.LOG", "b.log", true },
        { "*.log", "x.y.log", true },
        { "*.log", "a.log.old", false },
        { "*.log", "alog", false },
        { "*.log", ".log", true },
        { "*log", "catalog", true },
        { "*.", "README", true },
        { "*.", "a.txt", false },
        { "a.*", "a", true },
        { "a.*", "a.txt", true },
        { "a.*", "ab", false },
        { "a?.txt", "ab.txt", true },
        { "a?.txt", "a.txt", true },
        { "a?.txt", "abc.txt", false },
        { "a??", "a", true },
        { "a?b", "a.b", false },
        { "??", "abc", false },
        { "a*b*c", "aXXbYYbc", true },
        { "a*b*c", "aXXbYYbd", false },
        { "report-?", "report-1", true },
        // One "?" is one character, however many bytes it takes; letters beyond ASCII
        // match in either case.
        { "?.txt", "\xe6\x97\xa5.txt", true },
        { "caf?", "caf\xc3\xa9", true },
        { "CAF\xc3\x89*", "caf\xc3\xa9.txt", true },
        { "*\xd0\xa4\xd0\x90\xd0\x99\xd0\x9b", "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb", true },
        { "\xce\xa3*", "\xcf\x82", true },
        { "\xc5\x81*", "\xc5\x82\xc3\xb3"
                       "d\xc5\xba",
            true },
        { "\xc3\x9f", "ss", false },
        // A byte outside UTF-8 is one character, and only itself.
        { "?", "\xff", true },
        { "\xff*", "\xff\xfe", true },
        { "\xc3", "\xc3\xa9", false },
        { "name", "name", true },
        { "name", "nam", false },
        { "", "a", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchPattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " vs " << c.name;
}
