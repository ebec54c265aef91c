#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(SysUtils, FormatIsNotCutHoweverLongTheResult)
{
    std::string name(5000, 'n');
    std::string text = Format("[%s] %d", name.c_str(), -1);
    EXPECT_EQ(text, "[" + name + "] -1");
    EXPECT_EQ(Format("List index out of bounds (%d)", 7), "List index out of bounds (7)");
}
