#include "platform/win32/Windows.h"

#include "platform/win32/HeldFolder.h"

#include "attributes/PinnedEntry.h"
#include "attributes/SambaRecord.h"
#include "attributes/WriteStepHook.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/SambaFixtures.h"
#include "tests/support/SambaRecordBytes.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedUmask.h"
#include "tests/support/StoredAttribute.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutSystemCalls.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <vector>

using namespace std::string_literals;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st { };
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::pair<long, long> ChangeTimeOf(const std::string& path)
{
    struct stat st { };
    lstat(path.c_str(), &st);
    return { st.st_ctim.tv_sec, st.st_ctim.tv_nsec };
}

// The result of a write: 0 when it worked, else the last error.
DWORD Write(const std::string& path, DWORD word)
{
    return SetFileAttributesA(path.c_str(), word) ? ERROR_SUCCESS : GetLastError();
}

DWORD Read(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

// Writes the entry path names as a listing of its folder found it, with the word.
DWORD WriteAsListed(const std::string& path, DWORD word)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    HANDLE folder = OpenFolderA(path.substr(0, path.rfind('/')).c_str());
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileInA(folder, &data);
    DWORD result = ERROR_FILE_NOT_FOUND;
    do {
        if (data.cFileName == name) {
            result = SetFoundFileAttributesA(search, word) ? ERROR_SUCCESS : GetLastError();
            break;
        }
    } while (FindNextFileInA(search, &data));
    FindCloseIn(search);
    CloseFolder(folder);
    return result;
}

std::string File(const TempFolder& folder, const std::string& name, mode_t mode)
{
    std::string path = folder.File(name);
    chmod(path.c_str(), mode);
    return path;
}

}

TEST(AttributeStore, ReadsEveryStoredForm)
{
    TempFolder folder;
    const std::pair<std::string, DWORD> cases[] = {
        { "0x22", 0x22 }, // Wine's bare form, no NUL
        { "0x22\0"s, 0x22 }, // with a trailing NUL
        { SambaV5Record(0x20, 0x01d9000000000000), 0x20 },
        { SambaV5Record(0x21, 0, 0), 0x21 }, // the word counts whatever valid_flags says
        { SambaRecordBytes("", 1, SambaInfo(1, 0x3, 0)), 0x3 },
        { "0x1037", 0x1027 }, // the directory bit is the mode's to say
        { "0x80", FILE_ATTRIBUTE_NORMAL },
        { "0x10", FILE_ATTRIBUTE_NORMAL },
        { "0x900", FILE_ATTRIBUTE_NORMAL }, // bits that are not stored
    };
    int i = 0;
    for (const auto& [value, word] : cases) {
        std::string path = folder.File("f" + std::to_string(i++));
        Store(path, value);
        EXPECT_EQ(Read(path), word) << testing::PrintToString(value);
    }
}

TEST(AttributeStore, LongValuesAreReadAndKeptWhole)
{
    TempFolder folder;
    std::string bare = folder.File("bare");
    Store(bare, "0x" + std::string(300, '0') + "22");
    EXPECT_EQ(Read(bare), 0x22u);

    // Version 2 carries a name after its info struct; a long one must survive a write.
    std::string info = SambaInfo(2, 0x20, 0x1).substr(0, 52) + std::string(1000, 'n') + '\0';
    std::string record = folder.File("record");
    Store(record, SambaRecordBytes("0x20", 2, info));
    EXPECT_EQ(Read(record), 0x20u);
    ASSERT_EQ(Write(record, 4), ERROR_SUCCESS);
    std::optional<SambaRecord> parsed = SambaRecord::Parse(StoredValue(record).value_or(""));
    ASSERT_TRUE(parsed);
    PutLittleEndian(info, 4, 0x4, 4);
    EXPECT_EQ(parsed->Info(), info);
    EXPECT_EQ(Read(record), 0x4u);
}

TEST(AttributeStore, WordAlsoComesFromTheModeTheKindAndTheName)
{
    TempFolder folder;
    struct Case {
        std::string path;
        DWORD word;
    };
    std::string target = folder.File("target");
    Store(target, "0x20");
    std::string hiddenFolder = folder.Folder("hiddenFolder");
    Store(hiddenFolder, "0x2");
    std::string fifo = folder.PathOf("fifo");
    mkfifo(fifo.c_str(), 0644);
    symlink("target", folder.PathOf("linkToFile").c_str());
    symlink("target", folder.PathOf(".linkToFile").c_str());
    symlink("hiddenFolder", folder.PathOf("linkToFolder").c_str());
    symlink("gone", folder.PathOf("dangling").c_str());
    symlink("gone", folder.PathOf(".dangling").c_str());
    std::string roFolder = folder.Folder("roFolder");
    chmod(roFolder.c_str(), 0555);

    const Case cases[] = {
        { File(folder, "rw", 0644), FILE_ATTRIBUTE_NORMAL },
        { File(folder, "r", 0444), FILE_ATTRIBUTE_READONLY },
        { File(folder, "none", 0000), FILE_ATTRIBUTE_READONLY },
        { File(folder, "ownerWrite", 0200), FILE_ATTRIBUTE_NORMAL },
        { File(folder, "groupWrite", 0464), FILE_ATTRIBUTE_NORMAL },
        { File(folder, ".dot", 0644), FILE_ATTRIBUTE_HIDDEN },
        { File(folder, ".dotRo", 0444), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY },
        { folder.Folder("sub"), FILE_ATTRIBUTE_DIRECTORY },
        { roFolder, FILE_ATTRIBUTE_DIRECTORY },
        { folder.Folder(".dotFolder"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN },
        { hiddenFolder, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN },
        { folder.PathOf("."), FILE_ATTRIBUTE_DIRECTORY },
        { fifo, FILE_ATTRIBUTE_NORMAL },
        { folder.PathOf("linkToFile"), FILE_ATTRIBUTE_ARCHIVE },
        { folder.PathOf(".linkToFile"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN },
        { folder.PathOf("linkToFolder"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT },
        { folder.PathOf("dangling"), FILE_ATTRIBUTE_REPARSE_POINT },
        { folder.PathOf(".dangling"), FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.path), c.word) << c.path;
}

TEST(AttributeStore, WriteStoresTheBareFormAndReadOnlyInTheMode)
{
    ScopedUmask mask(022);
    TempFolder folder;
    struct Case {
        mode_t mode;
        DWORD word;
        std::string value;
        mode_t newMode;
        DWORD readBack;
    };
    const Case cases[] = {
        { 0644, 2, "0x2", 0644, 2 },
        { 0644, 0, "0x0", 0644, FILE_ATTRIBUTE_NORMAL },
        { 0644, FILE_ATTRIBUTE_NORMAL, "0x0", 0644, FILE_ATTRIBUTE_NORMAL },
        { 0666, 1, "0x1", 0444, 1 }, // read only takes every write bit
        { 0444, 0, "0x0", 0644, FILE_ATTRIBUTE_NORMAL }, // and gives write back as umask 022 allows
        { 0400, 32, "0x20", 0600, 32 },
        { 0464, 0, "0x0", 0464, FILE_ATTRIBUTE_NORMAL }, // a write bit is left as it is
        { 0444, 33, "0x21", 0444, 33 },
        { 0755, 0xFFFFFFFF, "0x1027", 0555, 0x1027 }, // only RO, H, S, A and offline are stored
        { 04755, 6, "0x6", 04755, 6 },
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string path = File(folder, "f" + std::to_string(i++), c.mode);
        EXPECT_EQ(Write(path, c.word), ERROR_SUCCESS) << c.value;
        EXPECT_EQ(StoredValue(path), c.value);
        EXPECT_EQ(ModeOf(path), c.newMode) << c.value;
        EXPECT_EQ(Read(path), c.readBack) << c.value;
    }
}

TEST(AttributeStore, FolderKeepsReadOnlyInTheRecordAlone)
{
    TempFolder folder;
    std::string sub = folder.Folder("sub");
    EXPECT_EQ(Write(sub, 1), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(sub), 0755u);
    EXPECT_EQ(Read(sub), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Write(sub, 0), ERROR_SUCCESS);
    EXPECT_EQ(Read(sub), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(StoredValue(sub), "0x0");
}

TEST(AttributeStore, SambaRecordKeepsItsCreationTimeThroughAWrite)
{
    TempFolder folder;
    const std::uint64_t createTime = 0x01d9a1b2c3d4e5f6;
    for (std::uint32_t validFlags : { 0x11u, 0x10u }) {
        std::string path = folder.File("samba" + std::to_string(validFlags));
        Store(path, SambaV5Record(0x20, createTime, validFlags));
        ASSERT_EQ(Write(path, 2), ERROR_SUCCESS);
        EXPECT_EQ(Read(path), 2u);

        std::optional<std::string> value = StoredValue(path);
        ASSERT_TRUE(value);
        std::optional<SambaRecord> record = SambaRecord::Parse(*value);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Version(), 5);
        EXPECT_EQ(record->Hex(), "0x2");
        std::string expected = SambaV5Record(0x2, createTime, 0x11).substr(8);
        EXPECT_EQ(record->Info(), expected);
    }
}

TEST(AttributeStore, UnchangedWriteTouchesNothing)
{
    TempFolder folder;
    std::string path = folder.File("f");
    for (DWORD word : { 2u, 1u, 0u }) {
        ASSERT_EQ(Write(path, word), ERROR_SUCCESS);
        std::pair<long, long> before = ChangeTimeOf(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(Write(path, word), ERROR_SUCCESS);
        EXPECT_EQ(ChangeTimeOf(path), before) << word;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(Write(path, word | 4), ERROR_SUCCESS);
        EXPECT_NE(ChangeTimeOf(path), before) << word;
    }
}

TEST(AttributeStore, LinksAndSpecialFilesAreNeverWritten)
{
    TempFolder folder;
    std::string target = folder.File("target");
    std::string sub = folder.Folder("sub");
    symlink("target", folder.PathOf("linkToFile").c_str());
    symlink("sub", folder.PathOf("linkToFolder").c_str());
    symlink("gone", folder.PathOf("dangling").c_str());
    mkfifo(folder.PathOf("fifo").c_str(), 0644);
    std::pair<long, long> targetTime = ChangeTimeOf(target);
    std::pair<long, long> subTime = ChangeTimeOf(sub);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    for (const char* name : { "linkToFile", "linkToFolder", "dangling", "fifo" }) {
        for (DWORD word : { 1u, 2u, 0u })
            EXPECT_EQ(Write(folder.PathOf(name), word), ERROR_ACCESS_DENIED) << name;
    }
    EXPECT_EQ(StoredValue(target), std::nullopt);
    EXPECT_EQ(ModeOf(target), 0644u);
    EXPECT_EQ(ChangeTimeOf(target), targetTime);
    EXPECT_EQ(StoredValue(sub), std::nullopt);
    EXPECT_EQ(ChangeTimeOf(sub), subTime);
    EXPECT_EQ(access(folder.PathOf("dangling").c_str(), F_OK), -1);
}

TEST(AttributeStore, GoneNamesFailToReadAndToWrite)
{
    TempFolder folder;
    folder.File("file");
    const std::pair<std::string, DWORD> cases[] = {
        { folder.PathOf("gone"), ERROR_FILE_NOT_FOUND },
        { folder.PathOf("gone/"), ERROR_FILE_NOT_FOUND },
        { folder.PathOf("gone/name"), ERROR_PATH_NOT_FOUND },
        { folder.PathOf("file/name"), ERROR_PATH_NOT_FOUND },
    };
    for (const auto& [path, error] : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(Read(path), INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_EQ(GetLastError(), error) << path;
        EXPECT_EQ(Write(path, 2), error) << path;
    }
    EXPECT_EQ(access(folder.PathOf("gone").c_str(), F_OK), -1);
}

TEST(AttributeStore, OwnerWithoutWriteBitStillWritesTheRecord)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    std::string sub = folder.Folder("sub");
    std::string file = folder.File("file");
    chown(sub.c_str(), NobodyUid(), NogroupGid());
    chown(file.c_str(), NobodyUid(), NogroupGid());
    chmod(sub.c_str(), 0555);
    chmod(file.c_str(), 0444);

    std::string result = RunAsNobody([&] {
        std::string codes = std::to_string(Write(sub, 2));
        codes += " " + std::to_string(Write(file, 33));
        codes += " " + std::to_string(Write(file, 1));
        return codes;
    });
    EXPECT_EQ(result, "0 0 0");
    EXPECT_EQ(ModeOf(sub), 0555u);
    EXPECT_EQ(StoredValue(sub), "0x2");
    EXPECT_EQ(Read(sub), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(StoredValue(file), "0x1");
}

TEST(AttributeStore, KernelWithoutFchmodat2StillChangesTheModeAndNeverFollowsALink)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // Kernels before Linux 6.6 (Debian 12's own among them) have no fchmodat2: the mode
    // is then changed through the descriptor's name in /proc.
    for (bool asNobody : { false, true }) {
        SCOPED_TRACE(asNobody ? "as nobody" : "as root");
        TempFolder folder;
        std::string file = folder.File("file");
        std::string sub = folder.Folder("sub");
        std::string target = folder.File("target");
        std::string link = folder.PathOf("link");
        symlink("target", link.c_str());
        chmod(target.c_str(), 0640);
        chmod(sub.c_str(), 0555);
        if (asNobody) {
            for (const std::string& path : { file, sub, target })
                chown(path.c_str(), NobodyUid(), NogroupGid());
            lchown(link.c_str(), NobodyUid(), NogroupGid());
        }
        struct stat targetSeen { };
        struct stat linkSeen { };
        stat(target.c_str(), &targetSeen);
        lstat(link.c_str(), &linkSeen);

        std::string result = RunInChild(asNobody, [&] {
            if (!WithoutSystemCalls({ fchmodat2Call }))
                return std::string("fchmodat2 still works");
            std::string codes = std::to_string(Write(file, 33));
            codes += " " + std::to_string(ModeOf(file) == 0444);
            codes += " " + std::to_string(Write(file, 0));
            // nobody owns the 0555 folder: the owner write bit is given for the record
            // and taken back.
            codes += " " + std::to_string(Write(sub, 2));
            // The name was replaced by a link to the very entry that was seen.
            PinnedEntry throughLink;
            codes += " " + std::to_string(throughLink.Open({ AT_FDCWD, link.c_str() }, targetSeen));
            PinnedEntry theLink;
            if (theLink.Open({ AT_FDCWD, link.c_str() }, linkSeen) == 0)
                theLink.ChangeMode(0600);
            return codes;
        });
        EXPECT_EQ(result, "0 1 0 0 " + std::to_string(ENOENT));
        EXPECT_EQ(ModeOf(file), 0644u);
        EXPECT_EQ(StoredValue(file), "0x0");
        EXPECT_EQ(ModeOf(sub), 0555u);
        EXPECT_EQ(StoredValue(sub), "0x2");
        EXPECT_EQ(ModeOf(target), 0640u);
    }
}

// A thread with a table of descriptors of its own reaches its held entries through its
// own table in /proc, on kernels with the attribute calls relative to a folder and on those
// without, and what it holds is not in the process's table.
TEST(AttributeStore, AThreadWithItsOwnDescriptorsReachesItsHeldEntries)
{
    bool ownTable = false;
    std::thread probe([&] { ownTable = PinnedEntry::UseOwnDescriptorTable(); });
    probe.join();
    if (!ownTable)
        GTEST_SKIP() << "threads keep the process's table of descriptors in this build (ThreadSanitizer's)";
    TempFolder folder;
    const std::string file = File(folder, "file", 0644);
    const auto readAndWrite = [&](const std::string& value) {
        std::string result;
        std::thread thread([&] {
            if (!PinnedEntry::UseOwnDescriptorTable()) {
                result = "no table of its own";
                return;
            }
            PinnedEntry entry;
            if (int error = entry.Open({ AT_FDCWD, file.c_str() }, false); error != 0) {
                result = "open " + std::to_string(error);
                return;
            }
            if (int error = entry.SetAttribute("user.DOSATTRIB", value, 0); error != 0) {
                result = "write " + std::to_string(error);
                return;
            }
            char stored[16] {};
            const ssize_t length = entry.GetAttribute("user.DOSATTRIB", stored, sizeof stored);
            result = length < 0 ? "read " + std::to_string(errno) : std::string(stored, static_cast<std::size_t>(length));
        });
        thread.join();
        return result;
    };
    EXPECT_EQ(readAndWrite("0x2"), "0x2");
    EXPECT_EQ(StoredValue(file), "0x2");
    const std::string withoutAtCalls = RunInChild(false, [&] {
        if (!WithoutSystemCalls({ getxattratCall, setxattratCall }))
            return std::string("the calls still work");
        return readAndWrite("0x4");
    });
    EXPECT_EQ(withoutAtCalls, "0x4");
    EXPECT_EQ(StoredValue(file), "0x4");

    int seenInThread = -1;
    std::thread holder([&] {
        ASSERT_TRUE(PinnedEntry::UseOwnDescriptorTable());
        seenInThread = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    });
    holder.join();
    ASSERT_GE(seenInThread, 0);
    struct stat processSide { };
    struct stat fileStatus { };
    stat(file.c_str(), &fileStatus);
    EXPECT_FALSE(fstat(seenInThread, &processSide) == 0 && processSide.st_ino == fileStatus.st_ino);
}

TEST(AttributeStore, WriteRefusedAfterTheRecordLeavesTheRecordAsItWas)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // nobody may write the record through the group's write bit but may not change
    // the mode of a file it does not own: setting read only fails half-way.
    TempFolder folder;
    const std::optional<std::string> before[] = { std::nullopt, "0x20", SambaV5Record(0x20, 0x01d9a1b2c3d4e5f6) };
    int i = 0;
    for (const std::optional<std::string>& value : before) {
        std::string path = folder.File("f" + std::to_string(i++));
        if (value)
            Store(path, *value);
        chown(path.c_str(), 0, NogroupGid());
        chmod(path.c_str(), 0664);

        std::string result = RunAsNobody([&] { return std::to_string(Write(path, 1)); });
        EXPECT_EQ(result, std::to_string(ERROR_ACCESS_DENIED));
        EXPECT_EQ(StoredValue(path), value);
        EXPECT_EQ(ModeOf(path), 0664u);
        // The record alone could be written.
        result = RunAsNobody([&] { return std::to_string(Write(path, 2)); });
        EXPECT_EQ(result, "0");
    }
}

TEST(AttributeStore, RecordThatDoesNotFitLeavesTheModeAsItWas)
{
    TempFolder folder;
    std::string path = folder.File("full");
    // Fill the file's attribute space, with ever smaller values, until not even the
    // smallest value with a name as long as DOSATTRIB fits.
    int count = 0;
    for (size_t size : { 1024u, 256u, 64u, 16u, 4u, 1u }) {
        std::string value(size, 'v');
        for (;;) {
            char name[32];
            std::snprintf(name, sizeof name, "user.%09d", count++);
            if (lsetxattr(path.c_str(), name, value.data(), value.size(), XATTR_CREATE) != 0)
                break;
            if (count > 100000)
                GTEST_SKIP() << "the temporary folder's file system has no limit on attribute space";
        }
    }
    if (errno != ENOSPC)
        GTEST_SKIP() << "filling the attribute space failed with " << std::strerror(errno);

    struct Case {
        mode_t mode;
        DWORD word;
    };
    // Clearing read only changes the mode first; writing another read-only word gives
    // the owner the write bit for the record's sake.
    for (Case c : { Case { 0444, 0 }, Case { 0444, 33 }, Case { 0644, 1 } }) {
        chmod(path.c_str(), c.mode);
        EXPECT_EQ(Write(path, c.word), ERROR_DISK_FULL) << c.word;
        EXPECT_EQ(ModeOf(path), c.mode) << c.word;
        EXPECT_EQ(StoredValue(path), std::nullopt) << c.word;
    }
}

TEST(AttributeStore, FileSystemWithoutUserAttributes)
{
    TempFolder folder;
    std::string mountPoint = folder.Folder("ramfs");
    ScopedMount ramfs("ramfs", mountPoint);
    if (!ramfs.Mounted())
        GTEST_SKIP() << "cannot mount a ramfs here (needs root): " << ramfs.Error();
    std::string rw = mountPoint + "/rw";
    std::string ro = mountPoint + "/ro";
    TempFolder::Touch(rw, 0644);
    TempFolder::Touch(ro, 0444);

    EXPECT_EQ(Read(rw), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(ro), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Write(rw, 2), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(Write(rw, 1), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(Write(ro, 0), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(ModeOf(rw), 0644u);
    EXPECT_EQ(ModeOf(ro), 0444u);
    EXPECT_EQ(Write(mountPoint, 2), ERROR_NOT_SUPPORTED);
}

TEST(AttributeStore, ReadOnlyMount)
{
    TempFolder folder;
    std::string mountPoint = folder.Folder("tmpfs");
    ScopedMount tmpfs("tmpfs", mountPoint);
    if (!tmpfs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << tmpfs.Error();
    std::string path = mountPoint + "/f";
    TempFolder::Touch(path, 0644);
    Store(path, "0x20");
    ASSERT_TRUE(tmpfs.RemountReadOnly());

    EXPECT_EQ(Read(path), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(Write(path, 2), ERROR_WRITE_PROTECT);
    EXPECT_EQ(Write(path, 1), ERROR_WRITE_PROTECT);
    EXPECT_EQ(StoredValue(path), "0x20");
    EXPECT_EQ(Write(path, 32), ERROR_SUCCESS);
}

TEST(AttributeStore, RecordsSambaWroteAreReadAndRewrittenByteForByte)
{
    TempFolder folder;
    int i = 0;
    for (const SambaFixture& fixture : sambaFixtures) {
        SCOPED_TRACE(fixture.file);
        const std::string bytes = SambaFixtureBytes(fixture);
        std::string path = fixture.folder ? folder.Folder("f" + std::to_string(i++)) : folder.File("f" + std::to_string(i++));
        Store(path, bytes);
        // Samba keeps the directory bit in the record; the kind of the entry says it here.
        EXPECT_EQ(Read(path), (fixture.word & ~FILE_ATTRIBUTE_DIRECTORY) | (fixture.folder ? FILE_ATTRIBUTE_DIRECTORY : 0));

        ASSERT_EQ(Write(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), ERROR_SUCCESS);
        std::optional<std::string> value = StoredValue(path);
        ASSERT_TRUE(value);
        // "0x6", its NUL, version 5 and level 5, then the info struct with the word
        // alone changed: valid_flags and the creation time as Samba wrote them.
        std::string info = bytes.substr(8);
        PutLittleEndian(info, 4, 0x6, 4);
        EXPECT_EQ(*value, "0x6\0\x05\0\x05\0"s + info);
        EXPECT_EQ(Read(path), fixture.folder ? 0x16u : 0x6u);
    }
}

TEST(AttributeStore, AValueThatCannotBeParsedIsNeverReplaced)
{
    std::string unknownVersion = SambaRecordBytes("0x20", 6, std::string(16, '\x01'));
    std::string levelUnlikeVersion = SambaRecordBytes("0x21", 5, SambaInfo(5, 0x21, 0x11));
    PutLittleEndian(levelUnlikeVersion, 8, 4, 2);
    const std::string samba = SambaFixtureBytes(sambaFixtures[0]);
    std::string nameWithoutEnd = SambaRecordBytes("0x2", 2, SambaInfo(2, 0x2, 0x1));
    nameWithoutEnd.pop_back();
    struct Case {
        const char* what;
        std::string value;
        // The word a read gives, from the value's leading text; none for a failed read.
        std::optional<DWORD> word;
    };
    const Case cases[] = {
        { "an unknown version", unknownVersion, 0x20 },
        { "a level unlike the version", levelUnlikeVersion, 0x21 },
        { "a record cut short", samba.substr(0, samba.size() - 3), std::nullopt },
        { "a record cut short after its hex", SambaRecordBytes("0x22", 5, "").substr(0, 7), 0x22 },
        { "a name without its end", nameWithoutEnd, 0x2 },
        { "text", "junk", std::nullopt },
        { "an empty value", "", std::nullopt },
    };
    TempFolder folder;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.File("f" + std::to_string(i++));
        chmod(path.c_str(), 0644);
        Store(path, c.value);
        SetLastError(ERROR_SUCCESS);
        if (c.word) {
            EXPECT_EQ(Read(path), *c.word);
        } else {
            EXPECT_EQ(Read(path), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetLastError(), ERROR_EA_LIST_INCONSISTENT);
        }
        // Setting read only would change the mode as well; hidden the record alone.
        EXPECT_EQ(Write(path, 1), ERROR_EA_LIST_INCONSISTENT);
        EXPECT_EQ(Write(path, 2), ERROR_EA_LIST_INCONSISTENT);
        EXPECT_EQ(WriteAsListed(path, 2), ERROR_EA_LIST_INCONSISTENT);
        EXPECT_TRUE(StoredValue(path) == c.value);
        EXPECT_EQ(ModeOf(path), 0644u);
    }
}

TEST(AttributeStore, ARecordThatMayNotBeReadIsAFailedRead)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // root sees "ASH"; nobody may not read the record of these files, though it may read
    // the folder, and of its own 0200 file it may write but not read the record.
    TempFolder folder;
    chown(folder.Path().c_str(), NobodyUid(), NogroupGid());
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        DWORD rootSees;
    };
    const Case cases[] = {
        { "writeOnly", 0200, 0, 0x26 },
        { "none", 0000, 0, 0x27 },
        { "ownWriteOnly", 0200, NobodyUid(), 0x26 },
    };
    for (const Case& c : cases) {
        std::string path = folder.File(c.name);
        Store(path, "0x26");
        chown(path.c_str(), c.owner, NogroupGid());
        chmod(path.c_str(), c.mode);
        EXPECT_EQ(Read(path), c.rootSees) << c.name;
    }
    std::string result = RunAsNobody([&] {
        std::string seen;
        for (const Case& c : cases) {
            std::string path = folder.PathOf(c.name);
            SetLastError(ERROR_SUCCESS);
            const DWORD word = Read(path);
            const DWORD error = GetLastError();
            seen += std::string(c.name) + " " + std::to_string(word) + " " + std::to_string(error);
            seen += " " + std::to_string(Write(path, 0));
            seen += " " + std::to_string(WriteAsListed(path, 0)) + "; ";
        }
        return seen;
    });
    const std::string failed = std::to_string(INVALID_FILE_ATTRIBUTES) + " " + std::to_string(ERROR_ACCESS_DENIED) + " "
        + std::to_string(ERROR_ACCESS_DENIED) + " " + std::to_string(ERROR_ACCESS_DENIED) + "; ";
    EXPECT_EQ(result, "writeOnly " + failed + "none " + failed + "ownWriteOnly " + failed);
    for (const Case& c : cases) {
        EXPECT_EQ(StoredValue(folder.PathOf(c.name)), "0x26") << c.name;
        EXPECT_EQ(ModeOf(folder.PathOf(c.name)), c.mode) << c.name;
    }
}

namespace {

// Two files of one folder, a and b, each with a record of its own, whose names another
// program exchanges at a chosen step of a write of a.
class SwappedNames {
public:
    explicit SwappedNames(const TempFolder& folder)
        : m_a(folder.File("a"))
        , m_b(folder.File("b"))
    {
    }

    // Exchanges the names at the step-th call of the write hook.
    void SwapAtStep(int step)
    {
        m_calls = 0;
        SetWriteStepHook([this, step] {
            if (++m_calls == step)
                renameat2(AT_FDCWD, m_a.c_str(), AT_FDCWD, m_b.c_str(), RENAME_EXCHANGE);
        });
    }

    ~SwappedNames() { SetWriteStepHook(nullptr); }

    const std::string& A() const { return m_a; }
    const std::string& B() const { return m_b; }

private:
    std::string m_a;
    std::string m_b;
    int m_calls { 0 };
};

}

TEST(AttributeStore, NamesSwappedBetweenTheStepsOfAWriteNeverChangeTheOtherFile)
{
    const std::string recordA = SambaV5Record(0x20, 0x01d9a1b2c3d4e5f6);
    const std::string recordB = SambaV5Record(0x20, 0x01c08d967db50500);
    struct Case {
        mode_t mode;
        DWORD word;
        bool bHasRecord;
        // A write of a listed entry holds it anew by its name; a single call holds it
        // from its look on.
        bool asListed;
        int swapAt;
        DWORD result;
        // What a (whichever name it has by then) holds afterwards.
        std::optional<std::string> aValue;
        mode_t aMode;
    };
    const std::string readOnlyA = SambaRecord::Parse(recordA)->Rebuilt(1);
    const std::string normalA = SambaRecord::Parse(recordA)->Rebuilt(0);
    const std::string hiddenA = SambaRecord::Parse(recordA)->Rebuilt(2);
    const Case cases[] = {
        // Setting read only writes the record, then the mode; clearing it changes the mode
        // first, then the record; either way on the entry the look saw.
        { 0644, 1, true, false, 1, ERROR_SUCCESS, readOnlyA, 0444 },
        { 0644, 1, true, false, 2, ERROR_SUCCESS, readOnlyA, 0444 },
        { 0444, 0, true, false, 1, ERROR_SUCCESS, normalA, 0644 },
        { 0444, 0, true, false, 2, ERROR_SUCCESS, normalA, 0644 },
        { 0644, 2, false, false, 1, ERROR_SUCCESS, hiddenA, 0644 },
        // The name leads to another entry when the write of a listed entry holds it.
        { 0644, 2, true, true, 1, ERROR_FILE_NOT_FOUND, recordA, 0644 },
        { 0644, 2, false, true, 1, ERROR_FILE_NOT_FOUND, recordA, 0644 },
        { 0444, 0, true, true, 1, ERROR_FILE_NOT_FOUND, recordA, 0444 },
        { 0644, 2, true, true, 2, ERROR_SUCCESS, hiddenA, 0644 },
        { 0444, 0, true, true, 2, ERROR_SUCCESS, normalA, 0644 },
    };
    ScopedUmask mask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.word) + (c.asListed ? " as listed" : "") + " at step " + std::to_string(c.swapAt));
        TempFolder folder;
        SwappedNames names(folder);
        Store(names.A(), recordA);
        if (c.bHasRecord)
            Store(names.B(), recordB);
        chmod(names.A().c_str(), c.mode);
        names.SwapAtStep(c.swapAt);
        EXPECT_EQ(c.asListed ? WriteAsListed(names.A(), c.word) : Write(names.A(), c.word), c.result);
        // The names were exchanged: a is now called b.
        EXPECT_EQ(StoredValue(names.B()), c.aValue);
        EXPECT_EQ(ModeOf(names.B()), c.aMode);
        EXPECT_EQ(StoredValue(names.A()), c.bHasRecord ? std::optional<std::string>(recordB) : std::nullopt);
        EXPECT_EQ(ModeOf(names.A()), 0644u);
    }
}

TEST(AttributeStore, AWriteThatFailsHalfWayUndoesOnTheEntryItWroteEvenWhenItsNameIsSwapped)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // nobody may write the record through the group's write bit but may not change the
    // mode of a file it does not own: setting read only fails after the record.
    const std::string recordA = SambaV5Record(0x20, 0x01d9a1b2c3d4e5f6);
    const std::string recordB = SambaV5Record(0x20, 0x01c08d967db50500);
    // The record, then the mode that fails, then the undo of the record.
    for (int swapAt : { 1, 2, 3 }) {
        SCOPED_TRACE("names swapped at step " + std::to_string(swapAt));
        TempFolder folder;
        chown(folder.Path().c_str(), NobodyUid(), NogroupGid());
        SwappedNames names(folder);
        Store(names.A(), recordA);
        Store(names.B(), recordB);
        for (const std::string& path : { names.A(), names.B() }) {
            chown(path.c_str(), 0, NogroupGid());
            chmod(path.c_str(), 0664);
        }
        std::string result = RunAsNobody([&] {
            names.SwapAtStep(swapAt);
            return std::to_string(Write(names.A(), 1));
        });
        EXPECT_EQ(result, std::to_string(ERROR_ACCESS_DENIED));
        EXPECT_EQ(StoredValue(names.B()), recordA);
        EXPECT_EQ(StoredValue(names.A()), recordB);
        EXPECT_EQ(ModeOf(names.A()), 0664u);
        EXPECT_EQ(ModeOf(names.B()), 0664u);
    }
}

TEST(AttributeStore, KernelWithoutAttributeCallsAtAFolderGivesTheSameResults)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // Each run makes the same tree in a folder of its own and reports what the calls on
    // names in a held folder give: the listing, single reads, writes, and a link.
    const auto run = [](const std::string& top) {
        std::string sub = top + "/sub";
        mkdir(sub.c_str(), 0755);
        TempFolder::Touch(sub + "/file", 0644);
        TempFolder::Touch(sub + "/.dot", 0644);
        TempFolder::Touch(sub + "/record", 0644);
        lsetxattr((sub + "/record").c_str(), "user.DOSATTRIB", "0x24", 4, 0);
        symlink("record", (sub + "/link").c_str());
        std::string report;
        WIN32_FIND_DATAA data;
        HANDLE folder = OpenFolderA(sub.c_str());
        HANDLE search = FindFirstFileInA(folder, &data);
        std::vector<std::string> listed;
        do {
            listed.push_back(data.cFileName + "=" + std::to_string(data.dwFileAttributes));
            if (data.cFileName != "." && data.cFileName != "..")
                listed.back() += " write " + std::to_string(SetFoundFileAttributesA(search, 0x21) ? 0 : GetLastError());
        } while (FindNextFileInA(search, &data));
        FindCloseIn(search);
        CloseFolder(folder);
        std::sort(listed.begin(), listed.end());
        for (const std::string& line : listed)
            report += line + "; ";
        for (const char* name : { "file", ".dot", "record", "link" }) {
            std::string path = sub + "/" + name;
            report += std::string(name) + "=" + std::to_string(GetFileAttributesA(path.c_str())) + " ";
            report += std::to_string(SetFileAttributesA(path.c_str(), 0) ? 0 : GetLastError()) + " ";
            report += std::to_string(GetFileAttributesA(path.c_str())) + " ";
            report += std::to_string(ModeOf(path)) + " " + StoredValue(path).value_or("none") + "; ";
        }
        return report;
    };
    for (bool asNobody : { false, true }) {
        SCOPED_TRACE(asNobody ? "as nobody" : "as root");
        TempFolder withCalls;
        TempFolder withoutCalls;
        for (const TempFolder* folder : { &withCalls, &withoutCalls })
            chown(folder->Path().c_str(), asNobody ? NobodyUid() : 0, asNobody ? NogroupGid() : 0);
        std::string expected = RunInChild(asNobody, [&] {
            umask(022);
            return run(withCalls.Path());
        });
        std::string fallback = RunInChild(asNobody, [&] {
            umask(022);
            if (!AsOnLinux61())
                return std::string("the calls could not be taken away");
            return run(withoutCalls.Path());
        });
        EXPECT_EQ(fallback, expected);
        EXPECT_THAT(expected, testing::HasSubstr("record=33 0 128 420 0x0; "));
        EXPECT_THAT(expected, testing::HasSubstr("link=33 write 5"));
    }
}

TEST(AttributeStore, ARecordThatMayNotGrowSaysSo)
{
    TempFolder folder;
    std::string mountPoint = folder.Folder("tmpfs");
    ScopedMount tmpfs("tmpfs", mountPoint);
    if (!tmpfs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << tmpfs.Error();
    // tmpfs takes values of up to 64 KiB; a version-2 record of that size with an empty
    // hex string has no room for the four more bytes that "0x22" needs.
    std::string path = mountPoint + "/f";
    TempFolder::Touch(path, 0644);
    std::string record = SambaRecordBytes("", 2, SambaInfo(2, 0x20, 0x1).substr(0, 52));
    record += std::string(65536 - record.size() - 1, 'n') + '\0';
    ASSERT_EQ(record.size(), 65536u);
    Store(path, record);
    EXPECT_EQ(Write(path, 0x22), ERROR_EAS_DIDNT_FIT);
    EXPECT_EQ(SysErrorMessage(ERROR_EAS_DIDNT_FIT), "The extended attributes did not fit in the buffer.");
    EXPECT_TRUE(StoredValue(path) == record);
}
