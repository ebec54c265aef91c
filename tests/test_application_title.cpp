/*
 * Checks with a table of paths how a program's title is derived from its path.
 */
#include "app/ApplicationTitle.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    struct Case {
        const char* path;
        const char* title;
    };
    // A dot in a folder name does not count; a leading dot leaves an empty title.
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
