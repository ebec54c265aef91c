#include "platform/win32/Windows.h"

#include "tests/support/ReaddirNames.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <vector>

namespace {

struct Found {
    std::string name;
    DWORD word;
};

// Every record of a search, and the last error it ended with.
std::vector<Found> FindAll(const std::string& pattern, DWORD& endError)
{
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        endError = GetLastError();
        return found;
    }
    do {
        EXPECT_TRUE(data.cAlternateFileName.empty());
        found.push_back({ data.cFileName, data.dwFileAttributes });
    } while (FindNextFileA(search, &data));
    endError = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return found;
}

std::vector<std::string> NamesOf(const std::vector<Found>& found)
{
    std::vector<std::string> names;
    for (const Found& entry : found)
        names.push_back(entry.name);
    return names;
}

}

TEST(FindFile, ReportsEveryEntryInReaddirOrderWithItsWord)
{
    TempFolder folder;
    for (int i = 0; i < 40; ++i)
        folder.File("file" + std::to_string(i));
    folder.File(".hidden");
    std::string plain = folder.Folder("plain");
    std::string marked = folder.Folder("marked");
    setxattr(marked.c_str(), "user.DOSATTRIB", "0x2", 3, 0);
    std::string longName(255, 'L');
    folder.File(longName);

    DWORD endError = 0;
    std::vector<Found> found = FindAll(folder.PathOf("*.*"), endError);
    EXPECT_EQ(endError, ERROR_NO_MORE_FILES);
    EXPECT_EQ(NamesOf(found), ReaddirNames(folder.Path()));
    for (const Found& entry : found) {
        DWORD expected = FILE_ATTRIBUTE_NORMAL;
        if (entry.name == "." || entry.name == ".." || entry.name == "plain")
            expected = FILE_ATTRIBUTE_DIRECTORY;
        else if (entry.name == "marked")
            expected = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN;
        else if (entry.name == ".hidden")
            expected = FILE_ATTRIBUTE_HIDDEN;
        EXPECT_EQ(entry.word, expected) << entry.name;
        EXPECT_EQ(entry.word, GetFileAttributesA(folder.PathOf(entry.name).c_str())) << entry.name;
    }
}

TEST(FindFile, PatternWithoutSeparatorSearchesTheWorkingFolder)
{
    TempFolder folder;
    folder.File("a.txt");
    folder.File("b.txt");
    folder.File("c.dat");
    ScopedWorkingFolder inside(folder.Path());
    DWORD endError = 0;
    std::vector<std::string> names = NamesOf(FindAll("*.txt", endError));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "a.txt", "b.txt" }));
    EXPECT_EQ(NamesOf(FindAll("*", endError)), ReaddirNames("."));
}

TEST(FindFile, RootFolderWithOneOrTwoSeparators)
{
    DWORD endError = 0;
    EXPECT_EQ(NamesOf(FindAll("/*.*", endError)), ReaddirNames("/"));
    EXPECT_EQ(NamesOf(FindAll("//*.*", endError)), ReaddirNames("/"));
}

TEST(FindFile, EntryRemovedAfterTheFolderWasReadIsSkipped)
{
    TempFolder folder;
    for (int i = 0; i < 50; ++i)
        folder.File("f" + std::to_string(i));
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(folder.PathOf("*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The folder's entries are read in one batch; removing them now leaves names behind
    // that no longer exist when their records are made.
    std::vector<std::string> seen { data.cFileName };
    for (int i = 0; i < 50; ++i) {
        if ("f" + std::to_string(i) != data.cFileName)
            unlink(folder.PathOf("f" + std::to_string(i)).c_str());
    }
    while (FindNextFileA(search, &data))
        seen.push_back(data.cFileName);
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(search);
    for (const std::string& name : seen)
        EXPECT_TRUE(name == "." || name == ".." || name == seen.front()) << name;
}

TEST(FindFile, Failures)
{
    TempFolder folder;
    std::string file = folder.File("file");
    WIN32_FIND_DATAA data;
    const std::pair<std::string, DWORD> cases[] = {
        { folder.PathOf("gone/*.*"), ERROR_PATH_NOT_FOUND },
        { folder.PathOf("file/*.*"), ERROR_PATH_NOT_FOUND },
        { folder.PathOf("*.none"), ERROR_FILE_NOT_FOUND },
    };
    for (const auto& [pattern, error] : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(FindFirstFileA(pattern.c_str(), &data), INVALID_HANDLE_VALUE) << pattern;
        EXPECT_EQ(GetLastError(), error) << pattern;
    }
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(FindFile, FolderThatCanBeReadButNotSearchedStillShowsItsNames)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    std::string shut = folder.Folder("shut");
    folder.File("shut/file");
    folder.File("shut/.dot");
    folder.Folder("shut/sub");
    chmod(shut.c_str(), 0744);
    std::string result = RunAsNobody([&] {
        DWORD endError = 0;
        std::vector<Found> found = FindAll(shut + "/*", endError);
        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
        std::string text;
        for (const Found& entry : found)
            text += entry.name + "=" + std::to_string(entry.word) + " ";
        return text + std::to_string(endError);
    });
    EXPECT_EQ(result, ".=16 ..=16 .dot=2 file=128 sub=16 18");
}
