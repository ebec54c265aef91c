/*
 * Checks how a program's path becomes its title, in plain ASCII and in a UTF-8 locale.
 */
#include "app/ApplicationTitle.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    struct Case {
        const char* path;
        const char* title;
    };
    // Dots in folder names do not count: "/opt/Some.Dir/ATTRIBOX" keeps its whole last part. A
    // leading dot is already the first dot, so ".hidden" leaves nothing.
    const Case cases[] = {
        { "EDITOR.EXE", "Editor" },
        { "my.tool.exe", "my" },
        { "/usr/bin/attribox", "attribox" },
        { "/opt/Some.Dir/ATTRIBOX", "Attribox" },
        { "/home/u/.hidden", "" },
        { "x", "x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

TEST(ApplicationTitle, LowersEveryLetterOfTheLocalesEncodingAndKeepsUndecodableBytes)
{
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    // The name is copied because a later setlocale call may overwrite the returned buffer.
    std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    struct Case {
        const char* path;
        const char* title;
    };
    // The literals are split since a hex escape would otherwise swallow the "A" that follows.
    const Case cases[] = {
        { "/opt/ÉCOLE.EXE", "École" },
        { "ÀÉÎÕÜ", "Àéîõü" },
        { "ΑΡΧΕΙΑ.exe", "Αρχεια" },
        { "ДОКУМЕНТЫ", "Документы" },
        { "ÉÉ\xff"
          "A\xc3",
            "Éé\xff"
            "a\xc3" },
        { "\xff"
          "AB",
            "\xff"
            "ab" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
    std::setlocale(LC_CTYPE, saved.c_str());
}
