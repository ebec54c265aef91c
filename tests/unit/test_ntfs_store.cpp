#include "platform/win32/Windows.h"

#include "tests/support/NtfsImage.h"
#include "tests/support/RunAsNobody.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

// The word NTFS keeps, on a real NTFS volume mounted with ntfs-3g.

namespace {

#define MOUNT_OR_SKIP(image)                                                     \
    if (!(image).CanMount())                                                     \
        GTEST_SKIP() << "no NTFS volume can be mounted here: " << (image).Why(); \
    ASSERT_TRUE((image).Mounted()) << (image).Why()

// The word as the file system itself gives it, without following a link.
std::optional<DWORD> NtfsWord(const std::string& path)
{
    unsigned char bytes[4];
    if (lgetxattr(path.c_str(), "system.ntfs_attrib_be", bytes, sizeof bytes) != sizeof bytes)
        return std::nullopt;
    return DWORD { bytes[0] } << 24 | DWORD { bytes[1] } << 16 | DWORD { bytes[2] } << 8 | bytes[3];
}

// Sets the word from outside the program, as a user would with setfattr.
void SetFromOutside(const NtfsImage& image, const std::string& path, DWORD word)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", word);
    ProgramResult set = RunProgram(NtfsImage::Program("setfattr"),
        { "-h", "-n", "system.ntfs_attrib_be", "-v", hex, path }, image.Path());
    ASSERT_EQ(set.status, 0) << path << ": " << set.err;
}

bool HasUserAttributes(const std::string& path)
{
    char names[1024];
    ssize_t length = llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t i = 0; i < length; i += static_cast<ssize_t>(std::strlen(names + i)) + 1) {
        if (std::string_view(names + i).starts_with("user."))
            return true;
    }
    return false;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st { };
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

DWORD Write(const std::string& path, DWORD word)
{
    return SetFileAttributesA(path.c_str(), word) ? ERROR_SUCCESS : GetLastError();
}

DWORD Read(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

std::map<std::string, DWORD> Listing(const std::string& folder)
{
    std::map<std::string, DWORD> words;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "/*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return words;
    do
        words[data.cFileName] = data.dwFileAttributes;
    while (FindNextFileA(search, &data));
    FindClose(search);
    return words;
}

}

TEST(NtfsStore, EachChoiceIsWrittenToTheWordNtfsKeeps)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    // ntfs-3g shows an empty file as a FIFO while its word has the system bit alone: it
    // must read right at once and stay writable, so that the bit can go again.
    const std::string file = image.PathOf("empty file");
    TempFolder::Touch(file, 0644);
    const std::string dotFile = image.PathOf(".dot file");
    std::ofstream(dotFile) << "content";
    const std::string folder = image.PathOf("folder");
    mkdir(folder.c_str(), 0755);
    const mode_t modes[] = { ModeOf(file), ModeOf(dotFile), ModeOf(folder) };

    for (DWORD choice : { 2u, 1u, 32u, 4u, 6u, 0u }) {
        int i = 0;
        for (const std::string& path : { file, dotFile, folder }) {
            bool isFolder = path == folder;
            DWORD expected = isFolder ? choice | FILE_ATTRIBUTE_DIRECTORY : (choice == 0 ? FILE_ATTRIBUTE_NORMAL : choice);
            SCOPED_TRACE(path + " given " + std::to_string(choice));
            ASSERT_EQ(Write(path, choice), ERROR_SUCCESS);
            EXPECT_EQ(NtfsWord(path), expected);
            EXPECT_EQ(Read(path), expected);
            EXPECT_EQ(Listing(image.Path()).at(path.substr(image.Path().size() + 1)), expected);
            // Read only is the word's bit alone: no mode changes, and no private record.
            EXPECT_EQ(ModeOf(path), modes[i++]);
            EXPECT_FALSE(HasUserAttributes(path));
        }
    }
    struct stat st { };
    EXPECT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(NtfsStore, WordsSetFromOutsideAreReadAndListedWhole)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    struct Case {
        std::string name;
        bool folder;
        DWORD set;
        DWORD read;
    };
    const Case cases[] = {
        { "hidden", false, 0x22, 0x22 },
        { "read only", false, 0x21, 0x21 },
        { "normal", false, 0x80, FILE_ATTRIBUTE_NORMAL },
        { "empty", false, 0x0, FILE_ATTRIBUTE_NORMAL },
        { "not indexed", false, 0x2020, 0x2020 }, // a bit outside the model is reported
        { ".shown", false, 0x20, 0x20 }, // Windows shows dot names
        { ".hidden", false, 0x2, 0x2 },
        { "hidden folder", true, 0x12, 0x12 },
        { "system folder", true, 0x16, 0x16 },
        { ".folder", true, 0x10, 0x10 },
    };
    for (const Case& c : cases) {
        std::string path = image.PathOf(c.name);
        if (c.folder)
            mkdir(path.c_str(), 0755);
        else
            TempFolder::Touch(path, 0644);
        SetFromOutside(image, path, c.set);
    }
    symlink("hidden", image.PathOf("link to file").c_str());
    symlink("hidden folder", image.PathOf("link to folder").c_str());

    std::map<std::string, DWORD> listed = Listing(image.Path());
    for (const Case& c : cases) {
        std::string path = image.PathOf(c.name);
        EXPECT_EQ(Read(path), c.read) << c.name;
        EXPECT_EQ(listed[c.name], c.read) << c.name;
        EXPECT_EQ(NtfsWord(path), c.read) << c.name;
    }
    // A link reports its target's word, or a folder that is a reparse point.
    EXPECT_EQ(Read(image.PathOf("link to file")), 0x22u);
    EXPECT_EQ(listed["link to file"], 0x22u);
    EXPECT_EQ(listed["link to folder"], FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    // The volume's root folder, listed as ".", carries the word NTFS gives it.
    EXPECT_EQ(listed["."], NtfsWord(image.Path()));
}

TEST(NtfsStore, AWriteKeepsTheBitsNoProgramMaySet)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    // A compressed folder stays compressed; a bit that a write replaces goes, as on Windows.
    std::string folder = image.PathOf("compressed");
    mkdir(folder.c_str(), 0755);
    SetFromOutside(image, folder, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_COMPRESSED);
    ASSERT_EQ(NtfsWord(folder), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_COMPRESSED);
    ASSERT_EQ(Write(folder, 2), ERROR_SUCCESS);
    EXPECT_EQ(NtfsWord(folder), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_HIDDEN);

    std::string file = image.PathOf("not indexed");
    TempFolder::Touch(file, 0644);
    SetFromOutside(image, file, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_EQ(Write(file, 0xFFFFFFFF), ERROR_SUCCESS);
    EXPECT_EQ(NtfsWord(file), 0x3127u);
}

TEST(NtfsStore, DeleteRefusesReadOnlyFilesAndFolders)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    std::string readOnly = image.PathOf("read only");
    TempFolder::Touch(readOnly, 0644);
    ASSERT_EQ(Write(readOnly, 1), ERROR_SUCCESS);
    std::string folder = image.PathOf("folder");
    mkdir(folder.c_str(), 0755);
    for (const std::string& path : { readOnly, folder }) {
        EXPECT_FALSE(DeleteFileA(path.c_str())) << path;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << path;
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << path;
    }

    std::string target = image.PathOf("target");
    TempFolder::Touch(target, 0644);
    std::string link = image.PathOf("link");
    symlink("target", link.c_str());
    std::string plain = image.PathOf("plain");
    TempFolder::Touch(plain, 0644);
    std::string dot = image.PathOf(".dot");
    TempFolder::Touch(dot, 0644);
    ASSERT_EQ(Write(readOnly, 0), ERROR_SUCCESS);
    for (const std::string& path : { plain, dot, link, readOnly }) {
        EXPECT_TRUE(DeleteFileA(path.c_str())) << path;
        EXPECT_NE(access(path.c_str(), F_OK), 0) << path;
    }
    EXPECT_EQ(access(target.c_str(), F_OK), 0);
}

TEST(NtfsStore, AReadOnlyVolumeRefusesTheWriteAndKeepsTheWord)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    std::string file = image.PathOf("file");
    std::string folder = image.PathOf("folder");
    TempFolder::Touch(file, 0644);
    mkdir(folder.c_str(), 0755);
    ASSERT_EQ(Write(file, 32), ERROR_SUCCESS);
    ASSERT_TRUE(image.RemountReadOnly()) << image.Why();

    for (DWORD choice : { 2u, 1u, 0u }) {
        EXPECT_EQ(Write(file, choice), ERROR_WRITE_PROTECT) << choice;
        EXPECT_EQ(Write(folder, choice | 4), ERROR_WRITE_PROTECT) << choice;
    }
    EXPECT_EQ(NtfsWord(file), 0x20u);
    EXPECT_EQ(Read(file), 0x20u);
    EXPECT_EQ(NtfsWord(folder), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_FALSE(HasUserAttributes(file));
}

TEST(NtfsStore, AnUnprivilegedUserWritesTheWord)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    std::string file = image.PathOf("file");
    TempFolder::Touch(file, 0644);
    std::string result = RunAsNobody([&] {
        std::string codes = std::to_string(Write(file, 3));
        return codes + " " + std::to_string(Read(file));
    });
    EXPECT_EQ(result, "0 3");
    EXPECT_EQ(NtfsWord(file), 3u);
}

TEST(NtfsStore, TheStoreIsChosenForEachFileSystemInAFolder)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    // The folder that holds the mount point is not NTFS: its dot names are hidden and
    // its files keep Samba's record, while the mount point reads the volume's word.
    const TempFolder& holder = image.Holder();
    std::string dot = holder.File(".dot");
    std::string plain = holder.File("plain");
    ASSERT_EQ(Write(plain, 4), ERROR_SUCCESS);
    char value[16];
    ASSERT_EQ(lgetxattr(plain.c_str(), "user.DOSATTRIB", value, sizeof value), 3);
    EXPECT_EQ(std::string(value, 3), "0x4");

    std::map<std::string, DWORD> listed = Listing(holder.Path());
    EXPECT_EQ(listed[".dot"], FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(listed["plain"], FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(listed["volume"], NtfsWord(image.Path()));
    EXPECT_EQ(Read(image.Path()), NtfsWord(image.Path()));
    EXPECT_EQ(Read(dot), FILE_ATTRIBUTE_HIDDEN);
}

TEST(NtfsStore, DosattribKeepsEveryOtherBitAndWritesOnlyWhatChanges)
{
    NtfsImage image;
    MOUNT_OR_SKIP(image);
    struct Case {
        const char* name;
        DWORD set;
        std::vector<std::string> signs;
        DWORD after;
    };
    const Case cases[] = {
        { "offline", 0x1020, { "+h" }, 0x1022 },
        { "temporary", 0x120, { "+h", "+s" }, 0x126 },
        { "not indexed", 0x2021, { "-r" }, 0x2020 },
        { "all three", 0x3120, { "+r" }, 0x3121 },
        // Signs that change nothing.
        { "unchanged", 0x20, { "-h", "+a" }, 0x20 },
        { "normal", 0x80, { "-s" }, 0x80 },
    };
    for (bool asNobody : { false, true }) {
        for (const Case& c : cases) {
            std::string name = std::string(c.name) + (asNobody ? " as nobody" : "");
            SCOPED_TRACE(name);
            std::string path = image.PathOf(name);
            TempFolder::Touch(path, 0644);
            SetFromOutside(image, path, c.set);
            mode_t mode = ModeOf(path);
            std::vector<std::string> arguments = c.signs;
            arguments.push_back(name);
            ProgramResult result = RunProgram(DOSATTRIB_PROGRAM, arguments, image.Path(), asNobody);
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(NtfsWord(path), c.after);
            EXPECT_EQ(ModeOf(path), mode);
            EXPECT_FALSE(HasUserAttributes(path));
        }
    }
}
