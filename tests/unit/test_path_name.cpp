#include "platform/win32/posix/PathName.h"

#include <gtest/gtest.h>

TEST(PathName, LastComponent)
{
    EXPECT_EQ(LastComponent("name"), "name");
    EXPECT_EQ(LastComponent("dir/name"), "name");
    EXPECT_EQ(LastComponent("/dir/name//"), "name");
    EXPECT_EQ(LastComponent("/"), "/");
    EXPECT_EQ(LastComponent(".hidden"), ".hidden");
}

TEST(PathName, ParentFolder)
{
    EXPECT_EQ(ParentFolder("name"), "");
    EXPECT_EQ(ParentFolder("name/"), "");
    EXPECT_EQ(ParentFolder("dir/name"), "dir");
    EXPECT_EQ(ParentFolder("/dir/sub/name/"), "/dir/sub");
    EXPECT_EQ(ParentFolder("/name"), "/");
    EXPECT_EQ(ParentFolder("/"), "/");
}
