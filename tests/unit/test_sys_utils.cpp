#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(SysUtils, FormatIsNotCutHoweverLongTheResult)
{
    std::string name(5000, 'n');
    std::string text = Format("[%s] %d", name.c_str(), -1);
    EXPECT_EQ(text, "[" + name + "] -1");
    EXPECT_EQ(Format("List index out of bounds (%d)", 7), "List index out of bounds (7)");
}

TEST(StrUtils, StartsTextFoldsTheAsciiLettersAlone)
{
    struct Case {
        std::string_view subText;
        std::string_view text;
        bool starts;
    };
    const Case cases[] = {
        { "", "", true },
        { "", "name", true },
        { "NA", "name", true },
        { "na", "NAME", true },
        { "name", "na", false },
        { "nb", "name", false },
        // Bytes beyond ASCII match only themselves: no locale folds them.
        { "\xc3\xa9", "\xc3\xa9t\xc3\xa9", true },
        { "\xc3\x89", "\xc3\xa9t\xc3\xa9", false },
        { "[", "{", false },
        { "@", "`", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsText(c.subText, c.text), c.starts) << c.subText << " / " << c.text;
}
