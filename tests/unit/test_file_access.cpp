#include "core/file_access.h"

#include "core/attribute_model.h"
#include "platform/rtl/EOutOfResources.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/DeepTree.h"
#include "tests/support/ReaddirNames.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TStringList.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace {

std::vector<std::string> ItemsOf(const TStrings& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Strings(i));
    return items;
}

int OpenDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        static_cast<void>(entry);
        ++count;
    }
    return count;
}

std::string Folder(const std::string& path)
{
    return path + PathDelim;
}

// A list that refuses its third line, as a list control out of room does.
class RefusingList : public TStringList {
public:
    void Insert(int index, const std::string& text) override
    {
        if (++m_inserts == 3)
            throw EOutOfResources("Unable to insert a line");
        TStringList::Insert(index, text);
    }

private:
    int m_inserts { 0 };
};

}

TEST(FileAccess, NamesAreBytesThatReachExactlyTheirOwnEntry)
{
    TempFolder folder;
    const std::string names[] = { "back\\slash", "new\nline", "\xff\xfe", "-rf", "-", " lead", "trail." };
    // Prefixes, the parts around a backslash, and the UTF-8 reading of "\xff\xfe".
    const std::string siblings[] = { "back", "slash", "new", "line", "\xc3\xbf\xc3\xbe", "rf", "lead", "trail" };
    for (const std::string& name : names)
        folder.File(name);
    for (const std::string& sibling : siblings)
        folder.File(sibling);
    ScopedWorkingFolder inside(folder.Path());

    TStringList list;
    FillFileList(Folder(GetWorkingFolder()), list);
    std::vector<std::string> items = ItemsOf(list);
    for (const std::string& name : names)
        EXPECT_EQ(std::count(items.begin(), items.end(), name), 1) << testing::PrintToString(name);

    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(WriteAttributeWord(name, 2), 0);
        EXPECT_EQ(ReadAttributeWord(name), 2);
        EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + name), 0);
        EXPECT_EQ(ReadAttributeWord(name), -1);
    }
    for (const std::string& sibling : siblings)
        EXPECT_EQ(ReadAttributeWord(sibling), 128) << testing::PrintToString(sibling);
}

TEST(FileAccess, ListingKeepsTheFolderOrderAndSkipsOnlyPlainFolders)
{
    TempFolder folder;
    std::string root = folder.Folder("root");
    for (const char* name : { "a", "b", ".hidden", "c" })
        folder.File(std::string("root/") + name);
    folder.Folder("root/plain");
    folder.Folder("root/.hiddenFolder");
    std::string marked = folder.Folder("root/marked");
    setxattr(marked.c_str(), "user.DOSATTRIB", "0x4", 3, 0);
    std::string readOnly = folder.Folder("root/readOnly");
    chmod(readOnly.c_str(), 0555);
    // The listed folder itself carries hidden, so "." is listed; its parent does not.
    setxattr(root.c_str(), "user.DOSATTRIB", "0x2", 3, 0);

    std::vector<std::string> expected;
    for (const std::string& name : ReaddirNames(root)) {
        if (name != ".." && name != "plain" && name != "readOnly")
            expected.push_back(name);
    }
    TStringList list;
    FillFileList(Folder(root), list);
    EXPECT_EQ(ItemsOf(list), expected);
    EXPECT_EQ(ReadAttributeWord(root + "/."), 18);
    EXPECT_EQ(ReadAttributeWord(root + "/.hiddenFolder"), 18);
}

TEST(FileAccess, ListedWorkingFolderCanBeWrittenThroughDotButNotDeleted)
{
    TempFolder folder;
    ScopedWorkingFolder inside(folder.Path());
    EXPECT_EQ(WriteAttributeWord(".", 1), 0);
    EXPECT_EQ(ReadAttributeWord("."), 17);
    TStringList list;
    FillFileList(Folder(GetWorkingFolder()), list);
    EXPECT_EQ(ItemsOf(list), std::vector<std::string> { "." });
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "."), 5); // ERROR_ACCESS_DENIED
    EXPECT_EQ(ReadAttributeWord("."), 17);
}

TEST(FileAccess, FolderThatCannotBeReadLeavesTheListUnchanged)
{
    TempFolder folder;
    TStringList list;
    list.Add("kept");
    FillFileList(Folder(folder.PathOf("gone")), list);
    FillFileList(Folder(folder.File("file")), list);
    EXPECT_EQ(ItemsOf(list), std::vector<std::string> { "kept" });

    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    std::string closed = folder.Folder("closed");
    folder.File("closed/secret");
    chmod(closed.c_str(), 0700);
    std::string result = RunAsNobody([&] {
        TStringList nobodysList;
        nobodysList.Add("kept");
        FillFileList(Folder(closed), nobodysList);
        std::string items;
        for (const std::string& item : ItemsOf(nobodysList))
            items += item + ";";
        return items;
    });
    EXPECT_EQ(result, "kept;");
}

TEST(FileAccess, RefusedAppendStopsTheFillAndReachesTheCaller)
{
    TempFolder folder;
    for (const char* name : { "a", "b", "c", "d", "e" })
        folder.File(name);
    std::vector<std::string> order;
    for (const std::string& name : ReaddirNames(folder.Path())) {
        if (name != "." && name != "..")
            order.push_back(name);
    }
    // The layer's first calls open what it holds for the process's life.
    TStringList first;
    FillFileList(Folder(folder.Path()), first);
    int descriptors = OpenDescriptors();
    RefusingList list;
    try {
        FillFileList(Folder(folder.Path()), list);
        ADD_FAILURE() << "the refused append did not reach the caller";
    } catch (const EOutOfResources& error) {
        EXPECT_EQ(error.Message(), "Unable to insert a line");
    }
    EXPECT_EQ(ItemsOf(list), std::vector<std::string>(order.begin(), order.begin() + 2));
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the search was left open";
}

TEST(FileAccess, SecondFillAppendsEveryNameAgain)
{
    TempFolder folder;
    for (const char* name : { "a", "b", ".c" })
        folder.File(name);
    TStringList list;
    FillFileList(Folder(folder.Path()), list);
    std::vector<std::string> once = ItemsOf(list);
    ASSERT_EQ(once.size(), 3u);
    FillFileList(Folder(folder.Path()), list);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(ItemsOf(list), twice);
}

TEST(FileAccess, EachChoiceWrittenReadsBackAsItsOwnBox)
{
    TempFolder folder;
    folder.File("plain");
    folder.File(".dot");
    folder.Folder("sub");
    ScopedWorkingFolder inside(folder.Path());
    using enum TAttributeChoice;
    for (TAttributeChoice choice : { Hidden, ReadOnly, Archive, System, SuperHidden, None, Hidden }) {
        int value = ChoiceWriteValue(choice);
        SCOPED_TRACE(value);
        ASSERT_EQ(WriteAttributeWord("plain", value), 0);
        int word = ReadAttributeWord("plain");
        EXPECT_EQ(word, value == 0 ? 128 : value);
        EXPECT_EQ(BoxesToCheck(word), std::vector<TAttributeChoice> { choice });

        // A dot file is hidden whatever is written, and a folder keeps its 16.
        ASSERT_EQ(WriteAttributeWord(".dot", value), 0);
        EXPECT_EQ(ReadAttributeWord(".dot"), value | 2);
        ASSERT_EQ(WriteAttributeWord("sub", value), 0);
        EXPECT_EQ(ReadAttributeWord("sub"), value | 16);
    }
}

TEST(FileAccess, FileWithoutWriteBitsIsReadOnlyAndStays)
{
    TempFolder folder;
    TempFolder::Touch(folder.PathOf("locked"), 0444);
    ScopedWorkingFolder inside(folder.Path());
    EXPECT_EQ(ReadAttributeWord("locked"), 1);
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "locked"), 5);
    EXPECT_EQ(ReadAttributeWord("locked"), 1);
}

TEST(FileAccess, GoneNameFailsEveryOperationQuietly)
{
    TempFolder folder;
    ScopedWorkingFolder inside(folder.Path());
    EXPECT_EQ(ReadAttributeWord("gone"), -1);
    EXPECT_EQ(WriteAttributeWord("gone", 2), 2); // ERROR_FILE_NOT_FOUND
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "gone"), 2);
    EXPECT_EQ(ErrorText(2), "The system cannot find the file specified.");
    EXPECT_EQ(ReadAttributeWord("gone"), -1);
}

TEST(FileAccess, OwnerClicksReadOnlyTwiceAndClearsIt)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    std::string path = folder.File("mine");
    chown(path.c_str(), NobodyUid(), NogroupGid());
    ScopedWorkingFolder inside(folder.Path());
    // A click writes on the press and again on the release.
    std::string result = RunAsNobody([] {
        std::string steps;
        for (int word : { 1, 1, 0, 0 }) {
            steps += std::to_string(WriteAttributeWord("mine", word)) + " ";
            steps += std::to_string(ReadAttributeWord("mine")) + " ";
        }
        return steps;
    });
    EXPECT_EQ(result, "0 1 0 1 0 128 0 128 ");
    struct stat st { };
    lstat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(FileAccess, WorkingFolderLongerThanTheClassicLimit)
{
    TempFolder folder;
    std::string path = folder.DeepFolder(600);
    ASSERT_GT(path.size(), 600u);
    TempFolder::Touch(path + "/deep", 0644);
    ScopedWorkingFolder inside(path);

    EXPECT_EQ(GetWorkingFolder(), path);
    TStringList list;
    FillFileList(Folder(GetWorkingFolder()), list);
    EXPECT_EQ(ItemsOf(list), std::vector<std::string> { "deep" });
    EXPECT_EQ(WriteAttributeWord("deep", 4), 0);
    EXPECT_EQ(ReadAttributeWord("deep"), 4);
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "deep"), 0);
}

TEST(FileAccess, RootWorkingFolderEndsInTheSeparator)
{
    ScopedWorkingFolder inside("/");
    ASSERT_EQ(GetWorkingFolder(), "/");
    // What the file system says: the folders that carry no stored attributes and no
    // leading dot are left out; links, files and hidden folders are listed.
    std::vector<std::string> expected;
    for (const std::string& name : ReaddirNames("/")) {
        std::string path = "/" + name;
        struct stat status { };
        ASSERT_EQ(lstat(path.c_str(), &status), 0) << name;
        bool dotted = name[0] == '.' && name != "." && name != "..";
        bool stored = lgetxattr(path.c_str(), "user.DOSATTRIB", nullptr, 0) >= 0;
        if (S_ISDIR(status.st_mode) && stored)
            GTEST_SKIP() << "the folder " << path << " carries stored attributes";
        if (!S_ISDIR(status.st_mode) || dotted)
            expected.push_back(name);
    }
    TStringList list;
    FillFileList(Folder(GetWorkingFolder()), list);
    EXPECT_EQ(ItemsOf(list), expected);
}

TEST(FileAccess, WorkingFolderLongerThanAnyPathTheKernelTakes)
{
    // The working folder is entered a level at a time, as a shell's cd would; its path
    // then passes what the kernel resolves in one call.
    TempFolder folder;
    const std::string name(250, 'w');
    const int levels = 20;
    ASSERT_TRUE(MakeDeepTree(folder.Path(), name, levels, "deep"));
    int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int deepest = OpenDeepest(folder.Path(), name, levels);
    ASSERT_GE(deepest, 0);
    ASSERT_EQ(fchdir(deepest), 0);
    close(deepest);

    std::string path = GetWorkingFolder();
    EXPECT_GT(path.size(), 5000u);
    TStringList list;
    FillFileList(path + PathDelim, list);
    EXPECT_EQ(ItemsOf(list), std::vector<std::string> { "deep" });
    EXPECT_EQ(WriteAttributeWord("deep", 4), 0);
    EXPECT_EQ(ReadAttributeWord("deep"), 4);
    EXPECT_EQ(DeleteEntry(path + PathDelim + "deep"), 0);
    EXPECT_EQ(ReadAttributeWord("deep"), -1);

    ASSERT_EQ(fchdir(back), 0);
    close(back);
    RemoveDeepTree(folder.Path(), name);
}

TEST(FileAccess, ClearingReadOnlyGivesWriteBackToEachClassThatMayRead)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    struct Case {
        mode_t mode;
        mode_t umask;
        mode_t cleared;
    };
    const Case cases[] = {
        { 0664, 002, 0664 },
        { 0644, 022, 0644 },
        { 0664, 022, 0644 },
        { 0640, 002, 0660 },
        { 0604, 000, 0606 },
    };
    for (bool asNobody : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.mode) + " under " + std::to_string(c.umask) + (asNobody ? " as nobody" : ""));
            TempFolder folder;
            std::string path = folder.File("shared");
            chown(path.c_str(), asNobody ? NobodyUid() : 0, asNobody ? NogroupGid() : 0);
            chmod(path.c_str(), c.mode);
            ScopedWorkingFolder inside(folder.Path());
            std::string result = RunInChild(asNobody, [&] {
                umask(c.umask);
                std::string codes = std::to_string(WriteAttributeWord("shared", 1));
                return codes + " " + std::to_string(WriteAttributeWord("shared", 0));
            });
            EXPECT_EQ(result, "0 0");
            struct stat st { };
            lstat(path.c_str(), &st);
            EXPECT_EQ(st.st_mode & 07777, c.cleared);
        }
    }
}
