#include "tests/support/MainWindowFixture.h"
#include "tests/support/RunAsNobody.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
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

// A record that nobody may read is a failed read: the window shows no marks for it, where
// root sees "super hidden", and a write of it fails and keeps it.
TEST(UnprivilegedUser, SeesNoMarksForARecordItMayNotRead)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    const std::string path = folder.PathOf("secret");
    TempFolder::Touch(path, 0200);
    ASSERT_EQ(lsetxattr(path.c_str(), "user.DOSATTRIB", "0x6", 3, 0), 0);

    std::string seen = RunAsNobody([&] {
        MainWindowDriver window;
        window.Open(folder.Path());
        std::string result;
        window.ClickItem(window.RowOf("secret"));
        result += "marks: " + window.Marks() + "\n";
        window.Click(window.m_form->CheckBox1);
        for (const ErrorRecorder::Box& box : window.m_errors.Boxes())
            result += "box: " + box.text + "\n";
        result += "marks: " + window.Marks() + "\n";
        return result;
    });
    EXPECT_EQ(seen,
        "marks: 0000000\n"
        "box: Cannot change the attributes of \"secret\": Access is denied.\n"
        "marks: 0000000\n");
    char value[16];
    EXPECT_EQ(lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value), 3);
}

// A Delete acts on the listed file in the folder the list was read from, while another
// program keeps exchanging an ancestor of that folder with a link to another tree that holds
// the same names. The window runs as nobody, who may delete in both trees.
TEST(UnprivilegedUser, DeletesInTheListedFolderWhileAnAncestorIsExchangedForALink)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder top;
    const std::string tree = top.Folder("tree");
    const std::string inside = top.Folder("tree/work");
    const std::string outside = top.Folder("other");
    top.Folder("other/work");
    const std::string link = top.PathOf("link");
    ASSERT_EQ(symlink("other", link.c_str()), 0);
    constexpr int files = 60;
    auto nameOf = [](int i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d", i);
        return std::string(name);
    };
    for (const std::string& folder : { top.Path(), tree, inside, outside, outside + "/work" })
        ASSERT_EQ(chown(folder.c_str(), NobodyUid(), NogroupGid()), 0);
    ASSERT_EQ(lchown(link.c_str(), NobodyUid(), NogroupGid()), 0);
    for (int i = 0; i < files; ++i) {
        for (const std::string& folder : { inside, outside + "/work" }) {
            const std::string path = folder + "/" + nameOf(i);
            TempFolder::Touch(path, 0644);
            ASSERT_EQ(chown(path.c_str(), NobodyUid(), NogroupGid()), 0);
        }
    }

    std::string seen = RunAsNobody([&] {
        MainWindowDriver window;
        window.Open(inside);
        std::atomic<bool> stop { false };
        std::atomic<int> exchanges { 0 };
        std::thread exchanger([&] {
            while (!stop) {
                if (renameat2(AT_FDCWD, tree.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0)
                    ++exchanges;
            }
        });
        for (int i = 0; i < files; ++i) {
            // A refresh half-way reads the listed folder again.
            if (i == files / 2)
                window.Click(window.m_form->Label1);
            window.ClickItem(0);
            window.DeleteFromMenu(0);
        }
        stop = true;
        exchanger.join();
        if (exchanges % 2 != 0)
            renameat2(AT_FDCWD, tree.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        std::string result = "exchanged: " + std::to_string(exchanges > files) + "\n";
        for (const ErrorRecorder::Box& box : window.m_errors.Boxes())
            result += "box: " + box.text + "\n";
        result += "left in the list: " + std::to_string(window.m_form->ListBox1->Items().Count()) + "\n";
        return result;
    });
    EXPECT_EQ(seen, "exchanged: 1\nleft in the list: 0\n");
    int keptInside = 0;
    int keptOutside = 0;
    for (int i = 0; i < files; ++i) {
        struct stat st;
        keptInside += lstat((inside + "/" + nameOf(i)).c_str(), &st) == 0;
        keptOutside += lstat((outside + "/work/" + nameOf(i)).c_str(), &st) == 0;
    }
    EXPECT_EQ(keptInside, 0);
    EXPECT_EQ(keptOutside, files);
}

}
