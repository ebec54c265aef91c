#include "core/file_access.h"

#include "platform/rtl/EOutOfResources.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win32/Windows.h"
#include "tests/support/TStringList.h"
#include "tests/windows/WindowsTempFolder.h"
#include "tests/windows/Wine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::string> SortedItems(const TStrings& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Strings(i));
    std::sort(items.begin(), items.end());
    return items;
}

// A list that refuses its second line, as a list control out of room does.
class RefusingList : public TStringList {
public:
    void Insert(int index, const std::string& text) override
    {
        if (Count() == 1)
            throw EOutOfResources("Unable to insert a line");
        TStringList::Insert(index, text);
    }
};

}

// The list keeps the order the system gives; Windows (NTFS) and Wine both give the names
// sorted, so the test compares them sorted.
TEST(FileAccessOnWindows, ListsEveryEntryButPlainFoldersWithTheirNamesUnchanged)
{
    WindowsTempFolder folder;
    const std::vector<std::string> files = { "a.txt", "-lead", "+h", "two  spaces", "x.y.z", "caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac" };
    for (const std::string& name : files)
        folder.File(name);
    folder.Folder("plain");
    std::string hidden = folder.Folder("hidden folder");
    ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));

    TStringList list;
    FillFileList(folder.Path() + PathDelim, list);
    std::vector<std::string> expected = files;
    expected.push_back("hidden folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedItems(list), expected);

    // A name read from the list reaches the same entry.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_NE(ReadAttributeWord(folder.Path() + PathDelim + list.Strings(i)), -1) << list.Strings(i);
}

TEST(FileAccessOnWindows, AFillThatTheListRefusesKeepsWhatWasAdded)
{
    WindowsTempFolder folder;
    folder.File("one");
    folder.File("two");
    RefusingList list;
    EXPECT_THROW(FillFileList(folder.Path() + PathDelim, list), EOutOfResources);
    EXPECT_EQ(list.Count(), 1);
    TStringList untouched;
    untouched.Add("kept");
    FillFileList(folder.PathOf("gone") + PathDelim, untouched);
    EXPECT_EQ(untouched.Count(), 1);
}

TEST(FileAccessOnWindows, WritesReplaceTheWordAndReadOnlyKeepsTheFile)
{
    WindowsTempFolder folder;
    if (!WritesHiddenWithReadOnly(folder.File("probe")))
        GTEST_SKIP() << HiddenWithReadOnlyRefused;
    ScopedWindowsWorkingFolder inside(folder.Path());
    folder.File("f");
    const DWORD writes[] = { 2, 1, 4, 6, 0x21, 0x20, 0 };
    for (DWORD word : writes) {
        EXPECT_EQ(WriteAttributeWord("f", static_cast<int>(word)), 0) << word;
        EXPECT_EQ(ReadAttributeWord("f"), static_cast<int>(WordReadAfterWriting(word))) << word;
    }

    std::string path = GetWorkingFolder() + PathDelim + "f";
    ASSERT_EQ(WriteAttributeWord("f", FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_EQ(DeleteEntry(path), static_cast<int>(ERROR_ACCESS_DENIED));
    EXPECT_NE(ReadAttributeWord("f"), -1);
    ASSERT_EQ(WriteAttributeWord("f", 0), 0);
    EXPECT_EQ(DeleteEntry(path), 0);
    EXPECT_EQ(ReadAttributeWord("f"), -1);
}

TEST(FileAccessOnWindows, FailuresGiveTheSystemsCodeAndText)
{
    WindowsTempFolder folder;
    ScopedWindowsWorkingFolder inside(folder.Path());
    folder.Folder("sub");
    EXPECT_EQ(ReadAttributeWord("gone"), -1);
    EXPECT_EQ(WriteAttributeWord("gone", 2), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WriteAttributeWord("nofolder\\f", 2), static_cast<int>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "gone"), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(DeleteEntry(GetWorkingFolder() + PathDelim + "sub"), static_cast<int>(ERROR_ACCESS_DENIED));
    for (DWORD code : { ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED })
        EXPECT_EQ(ErrorText(static_cast<int>(code)), SystemText(code));
    EXPECT_EQ(ErrorText(0x7fff0000), "Error 2147418112");
}

TEST(FileAccessOnWindows, TheWorkingFolderEndsInTheSeparatorOnlyAtADrivesRoot)
{
    WindowsTempFolder folder;
    {
        ScopedWindowsWorkingFolder inside(folder.Path());
        std::string path = GetWorkingFolder();
        EXPECT_EQ(path, folder.Path());
        EXPECT_NE(path.back(), PathDelim);
    }
    ScopedWindowsWorkingFolder root("C:\\");
    EXPECT_EQ(GetWorkingFolder(), "C:\\");
}
