#include "shares/SharePath.h"

#include <gtest/gtest.h>

TEST(SharePath, ReadsEachFormAndBuildsTheLibrarysUrl)
{
    struct Case {
        const char* argument;
        const char* server;
        int port;
        const char* share;
        const char* user;
        const char* url;
    };
    const Case cases[] = {
        { "\\\\srv\\docs\\a b\\c.txt", "srv", 0, "docs", "", "smb://srv/docs/a%20b/c.txt" },
        { "//srv/docs/a/", "srv", 0, "docs", "", "smb://srv/docs/a" },
        { "\\\\srv/docs\\mixed/sep", "srv", 0, "docs", "", "smb://srv/docs/mixed/sep" },
        { "//srv/docs/./a/../b", "srv", 0, "docs", "", "smb://srv/docs/b" },
        { "//srv/docs/..", "srv", 0, "docs", "", "smb://srv/docs" },
        // A UNC name is taken as it is: "%" and "?" are bytes of the name, never an escape
        // or the start of the library's options.
        { "//srv/docs/100%41?x", "srv", 0, "docs", "", "smb://srv/docs/100%2541%3Fx" },
        { "smb://srv:4445/docs/a%20b", "srv", 4445, "docs", "", "smb://srv:4445/docs/a%20b" },
        { "SMB://DOM;bob@srv/docs", "srv", 0, "docs", "bob", "smb://DOM;bob@srv/docs" },
        { "smb://[::1]:445/docs/x", "[::1]", 445, "docs", "", "smb://%5B%3A%3A1%5D:445/docs/x" },
        { "smb://srv/docs/caf%C3%A9", "srv", 0, "docs", "", "smb://srv/docs/caf%C3%A9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_TRUE(SharePath::IsSharePath(c.argument));
        std::optional<SharePath> path = SharePath::Parse(c.argument);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->Server(), c.server);
        EXPECT_EQ(path->Port(), c.port);
        EXPECT_EQ(path->Share(), c.share);
        EXPECT_EQ(path->User(), c.user);
        EXPECT_EQ(path->Url(), c.url);
        EXPECT_EQ(path->Shown(), c.argument);
    }
}

TEST(SharePath, RefusesWhatNamesNoShare)
{
    for (const char* argument : { "//srv", "\\\\srv\\", "//", "smb://srv", "smb:///docs", "smb://srv:0/docs",
             "smb://srv:99999/docs", "smb://bob:secret@srv/docs" })
        EXPECT_FALSE(SharePath::Parse(argument)) << argument;
    for (const char* argument : { "/srv/docs", "docs", "\\srv\\docs", "./smb://x" })
        EXPECT_FALSE(SharePath::IsSharePath(argument)) << argument;
}

TEST(SharePath, ShowsChildrenInTheFormItWasGiven)
{
    EXPECT_EQ(SharePath::Parse("\\\\srv\\docs")->Child("a").Child("b c").Shown(), "\\\\srv\\docs\\a\\b c");
    EXPECT_EQ(SharePath::Parse("//srv/docs/")->Child("a").Shown(), "//srv/docs/a");
    EXPECT_EQ(SharePath::Parse("smb://srv/docs")->Child("50%").Url(), "smb://srv/docs/50%25");
    EXPECT_EQ(SharePath::Parse("smb://srv/docs/a/b")->Parent().Url(), "smb://srv/docs/a");
}
