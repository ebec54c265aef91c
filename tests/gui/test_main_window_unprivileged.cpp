#include "tests/support/MainWindowFixture.h"
#include "tests/support/RunAsNobody.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OpensForWriting(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Root passes every permission check, so the window runs as nobody in a child process,
// which makes its own Qt application; no test of this program makes one in the parent.
TEST(UnprivilegedUser, ChangesItsOwnFilesOnly)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    ASSERT_EQ(chown(folder.Path().c_str(), NobodyUid(), NogroupGid()), 0);
    TempFolder::Touch(folder.PathOf("theirs"), 0644);
    TempFolder::Touch(folder.PathOf("mine"), 0664);
    ASSERT_EQ(chown(folder.PathOf("mine").c_str(), NobodyUid(), NogroupGid()), 0);
    // Qt takes only a runtime folder that its user owns, and otherwise makes one in /tmp,
    // which would stay: nobody's is inside a folder that goes with the test.
    TempFolder runtime;
    std::string runtimePath = runtime.PathOf("runtime");
    ASSERT_EQ(mkdir(runtimePath.c_str(), 0700), 0);
    ASSERT_EQ(chown(runtimePath.c_str(), NobodyUid(), NogroupGid()), 0);

    std::string seen = RunAsNobody([&] {
        setenv("XDG_RUNTIME_DIR", runtimePath.c_str(), 1);
        MainWindowDriver window;
        window.Open(folder.Path());
        std::string result;
        window.ClickItem(window.RowOf("theirs"));
        window.Click(window.m_form->CheckBox1);
        for (const ErrorRecorder::Box& box : window.m_errors.Boxes())
            result += "box: " + box.text + "\n";
        result += "marks: " + window.Marks() + "\n";

        window.ClickItem(window.RowOf("mine"));
        window.Click(window.m_form->CheckBox2);
        result += "read only, writable: " + std::to_string(OpensForWriting(folder.PathOf("mine"))) + "\n";
        window.Click(window.m_form->CheckBox1);
        result += "hidden, writable: " + std::to_string(OpensForWriting(folder.PathOf("mine"))) + "\n";
        result += "boxes: " + std::to_string(window.m_errors.Boxes().size()) + "\n";
        return result;
    });
    EXPECT_EQ(seen,
        "box: Cannot change the attributes of \"theirs\": Access is denied.\n"
        "marks: 0000010\n"
        "read only, writable: 0\n"
        "hidden, writable: 1\n"
        "boxes: 1\n");
    struct stat st;
    ASSERT_EQ(stat(folder.PathOf("theirs").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    char value[16];
    EXPECT_LT(getxattr(folder.PathOf("theirs").c_str(), "user.DOSATTRIB", value, sizeof value), 0);
}

}
