#include "platform/win32/Windows.h"

#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}

TEST(DeleteFileA, RefusesFoldersAndReadOnlyFiles)
{
    TempFolder folder;
    folder.Folder("sub");
    std::string byRecord = folder.File("byRecord");
    setxattr(byRecord.c_str(), "user.DOSATTRIB", "0x21", 4, 0);
    TempFolder::Touch(folder.PathOf("byMode"), 0444);
    symlink("sub", folder.PathOf("linkToFolder").c_str());
    symlink("byMode", folder.PathOf("linkToReadOnly").c_str());
    for (const char* name : { "sub", "linkToFolder", "byRecord", "byMode", "linkToReadOnly", "." }) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(DeleteFileA(folder.PathOf(name).c_str())) << name;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << name;
        EXPECT_TRUE(Exists(folder.PathOf(name))) << name;
    }
}

TEST(DeleteFileA, RemovesTheEntryItselfAndNeverALinksTarget)
{
    TempFolder folder;
    std::string target = folder.File("target", "kept");
    std::string link = folder.PathOf("link");
    symlink("target", link.c_str());
    std::string dangling = folder.PathOf("dangling");
    symlink("gone", dangling.c_str());
    std::string fifo = folder.PathOf("fifo");
    mkfifo(fifo.c_str(), 0644);
    std::string hidden = folder.File(".hidden");

    for (const std::string& path : { link, dangling, fifo, hidden }) {
        EXPECT_TRUE(DeleteFileA(path.c_str())) << path;
        EXPECT_FALSE(Exists(path)) << path;
    }
    EXPECT_TRUE(Exists(target));

    EXPECT_FALSE(DeleteFileA(link.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFileA(folder.PathOf("gone/name").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(GetCurrentDirectoryA, KeepsTheSizeContractForAnyLength)
{
    TempFolder folder;
    std::string path = folder.DeepFolder(600);
    ASSERT_GT(path.size(), 600u);
    ScopedWorkingFolder inside(path);

    DWORD needed = GetCurrentDirectoryA(0, nullptr);
    ASSERT_EQ(needed, path.size() + 1);
    std::string small(10, '#');
    EXPECT_EQ(GetCurrentDirectoryA(static_cast<DWORD>(small.size()), small.data()), needed);
    EXPECT_EQ(small, std::string(10, '#'));
    std::string buffer(needed, '#');
    EXPECT_EQ(GetCurrentDirectoryA(needed, buffer.data()), needed - 1);
    EXPECT_EQ(buffer, path + '\0');
}
