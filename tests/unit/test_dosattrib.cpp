#include "platform/win32/Windows.h"

#include "attributes/SambaRecord.h"
#include "tests/support/DeepTree.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SambaRecordBytes.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedUmask.h"
#include "tests/support/StoredAttribute.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

ProgramResult Dosattrib(const std::string& folder, const std::vector<std::string>& arguments, bool asNobody = false,
    const std::vector<ProgramLimit>& limits = {})
{
    return RunProgram(DOSATTRIB_PROGRAM, arguments, folder, asNobody, limits);
}

DWORD WordOf(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

mode_t ModeOf(const std::string& path)
{
    struct stat st { };
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines = Lines(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Whether the entry name of the folder open in folder has a record, reached through that
// descriptor whatever the folder is called meanwhile; with remove, the record is removed.
bool RecordAt(int folder, const std::string& name, bool remove)
{
    int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char value[64];
    bool has = remove ? fremovexattr(fd, attributeName) == 0 : fgetxattr(fd, attributeName, value, sizeof value) > 0;
    close(fd);
    return has;
}

}

TEST(Dosattrib, ShowsAndChangesOnlyTheAskedBits)
{
    struct Case {
        const char* stored;
        mode_t mode;
        std::vector<std::string> arguments;
        DWORD after;
        const char* out;
        int status;
    };
    const Case cases[] = {
        { nullptr, 0644, {}, FILE_ATTRIBUTE_NORMAL, "     f\n", 0 },
        { "0x22", 0644, { "f" }, 0x22, "A H  f\n", 0 },
        { "0x27", 0444, { "f" }, 0x27, "ASHR f\n", 0 },
        { nullptr, 0444, { "f" }, FILE_ATTRIBUTE_READONLY, "   R f\n", 0 },
        { "0x20", 0644, { "+h", "f" }, 0x22, "", 0 },
        { "0x20", 0644, { "+H", "+s", "f" }, 0x26, "", 0 },
        { "0x27", 0444, { "-h", "-A", "f" }, 0x05, "", 0 },
        { "0x22", 0644, { "-h", "f" }, 0x20, "", 0 },
        { "0x2", 0644, { "-h", "f" }, FILE_ATTRIBUTE_NORMAL, "", 0 },
        { "0x20", 0644, { "-s", "f" }, 0x20, "", 0 },
        { nullptr, 0644, { "+a", "f" }, FILE_ATTRIBUTE_ARCHIVE, "", 0 },
        { "0x20", 0644, { "f", "+r" }, 0x21, "", 0 },
        { "0x21", 0444, { "-R", "f" }, 0x20, "", 0 },
        // The signs come before "--" only; after it every argument is a file.
        { "0x20", 0644, { "+h", "--", "f" }, 0x22, "", 0 },
        { "0x20", 0644, { "--", "+h", "f" }, 0x20, "A    f\n", 1 },
        // Usage errors change nothing.
        { "0x20", 0644, { "+h", "-H", "f" }, 0x20, "", 2 },
        { "0x20", 0644, { "+x", "f" }, 0x20, "", 2 },
        { "0x20", 0644, { "+hs", "f" }, 0x20, "", 2 },
        { "0x20", 0644, { "-f", "f" }, 0x20, "", 2 },
        { "0x20", 0644, { "+h", "--bogus", "f" }, 0x20, "", 2 },
        { "0x20", 0644, { "+h", "--recursive=yes", "f" }, 0x20, "", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        TempFolder folder;
        std::string path = folder.File("f");
        if (c.stored != nullptr)
            Store(path, c.stored);
        chmod(path.c_str(), c.mode);
        ProgramResult result = Dosattrib(folder.Path(), c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(WordOf(path), c.after);
        if (c.status == 2) {
            EXPECT_EQ(Lines(result.err).back(), "Try 'dosattrib --help' for more information.");
        } else if (c.status == 0) {
            EXPECT_EQ(result.err, "");
        }
    }
}

TEST(Dosattrib, ReadOnlyIsAlsoTheWriteBits)
{
    TempFolder folder;
    std::string path = folder.File("f");
    chmod(path.c_str(), 0664);
    EXPECT_EQ(Dosattrib(folder.Path(), { "+r", "f" }).status, 0);
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(Dosattrib(folder.Path(), { "-r", "f" }).status, 0);
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_EQ(StoredValue(path), "0x0");
}

TEST(Dosattrib, HelpAndVersion)
{
    TempFolder folder;
    folder.File("f");
    ProgramResult help = Dosattrib(folder.Path(), { "--help", "+h", "f" });
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: dosattrib ")) << help.out;
    EXPECT_NE(help.out.find("working folder), kept where Samba and Wine keep them.\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("/S"), std::string::npos) << help.out;
    EXPECT_EQ(WordOf(folder.PathOf("f")), FILE_ATTRIBUTE_NORMAL);
    // A long option may be shortened while it names one option alone.
    ProgramResult version = Dosattrib(folder.Path(), { "--vers" });
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("dosattrib (attribox) ")) << version.out;
    EXPECT_EQ(Dosattrib(folder.Path(), { "--help=x" }).status, 2);
}

// top/ holds a, sub/b, sub/deeper/c and a link to a folder outside the tree.
class DosattribWalk : public testing::Test {
protected:
    void SetUp() override
    {
        m_top = m_folder.Folder("top");
        m_folder.Folder("top/sub");
        m_folder.Folder("top/sub/deeper");
        m_folder.Folder("outside");
        for (const char* name : { "top/a", "top/sub/b", "top/sub/deeper/c", "outside/x" })
            Store(m_folder.File(name), "0x20");
        ASSERT_EQ(symlink("../outside", m_folder.PathOf("top/link").c_str()), 0);
    }

    TempFolder m_folder;
    std::string m_top;
};

TEST_F(DosattribWalk, ListsTheTreeWithoutEnteringTheLink)
{
    ProgramResult files = Dosattrib(m_top, { "--recursive" });
    EXPECT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(SortedLines(files.out), Sorted({ "A    a", "A    sub/b", "A    sub/deeper/c" }));

    ProgramResult all = Dosattrib(m_top, { "--recursive", "--folders" });
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(SortedLines(all.out),
        Sorted({ "A    a", "     link", "     sub", "A    sub/b", "     sub/deeper", "A    sub/deeper/c" }));

    // Without --recursive the working folder's own entries alone.
    EXPECT_EQ(SortedLines(Dosattrib(m_top, { "--folders" }).out), Sorted({ "A    a", "     link", "     sub" }));
    EXPECT_EQ(Dosattrib(m_top, {}).out, "A    a\n");

    // A folder named is walked, and shown itself only with --folders; a named link is
    // shown itself and never entered.
    EXPECT_EQ(SortedLines(Dosattrib(m_top, { "--recursive", "sub" }).out),
        Sorted({ "A    sub/b", "A    sub/deeper/c" }));
    EXPECT_EQ(Dosattrib(m_top, { "sub" }).out, "     sub\n");
    EXPECT_EQ(Dosattrib(m_top, { "--recursive", "link" }).out, "     link\n");
    // A folder's own entries come before those of its sub-folders; a trailing separator
    // is not doubled.
    EXPECT_EQ(Dosattrib(m_top, { "--recursive", m_top + "/sub/" }).out,
        "A    " + m_top + "/sub/b\nA    " + m_top + "/sub/deeper/c\n");
}

TEST_F(DosattribWalk, ChangesTheTreeButNeverThroughTheLink)
{
    ProgramResult hide = Dosattrib(m_top, { "+h", "--recursive" });
    EXPECT_EQ(hide.status, 0) << hide.err;
    for (const char* name : { "top/a", "top/sub/b", "top/sub/deeper/c" })
        EXPECT_EQ(WordOf(m_folder.PathOf(name)), 0x22u) << name;
    EXPECT_EQ(WordOf(m_folder.PathOf("top/sub")), FILE_ATTRIBUTE_DIRECTORY);

    // A link holds no attributes of its own: its write fails and its target is untouched.
    ProgramResult system = Dosattrib(m_top, { "--recursive", "--folders", "+s" });
    EXPECT_EQ(system.status, 1);
    EXPECT_EQ(system.err, "dosattrib: link: Access is denied.\n");
    EXPECT_EQ(WordOf(m_folder.PathOf("top/sub")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(WordOf(m_folder.PathOf("top/sub/deeper")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(WordOf(m_folder.PathOf("top/sub/deeper/c")), 0x26u);
    EXPECT_EQ(StoredValue(m_folder.PathOf("outside")), std::nullopt);
    EXPECT_EQ(StoredValue(m_folder.PathOf("outside/x")), "0x20");
}

// The shell has expanded every pattern but a quoted one; one that names no entry is
// matched as Windows matches it, in its folder and with --recursive below it. A name
// that holds a wildcard is still that entry's name, and a leading "/" is a path.
TEST(Dosattrib, AQuotedPatternThatNamesNoEntryIsMatchedAsWindowsMatchesIt)
{
    TempFolder folder;
    for (const char* name : { "sub", "sub/deeper", "dir.log" })
        folder.Folder(name);
    const std::vector<std::string> matching = { "a.log", "B.LOG", "sub/d.log", "sub/deeper/f.log" };
    const std::vector<std::string> others = { "c.txt", "notes.log.old", "sub/e.txt", "a*", "ab" };
    for (const std::vector<std::string>* names : { &matching, &others }) {
        for (const std::string& name : *names)
            Store(folder.File(name), "0x20");
    }

    EXPECT_EQ(SortedLines(Dosattrib(folder.Path(), { "*.log" }).out), Sorted({ "A    a.log", "A    B.LOG" }));
    EXPECT_EQ(Dosattrib(folder.Path(), { "sub/*.LOG" }).out, "A    sub/d.log\n");
    EXPECT_EQ(SortedLines(Dosattrib(folder.Path(), { "--folders", "*.log" }).out), Sorted({ "A    a.log", "A    B.LOG", "     dir.log" }));

    ProgramResult hide = Dosattrib(folder.Path(), { "+h", "*.log", "--recursive" });
    EXPECT_EQ(hide.status, 0) << hide.err;
    for (const std::string& name : matching)
        EXPECT_EQ(WordOf(folder.PathOf(name)), 0x22u) << name;
    for (const std::string& name : others)
        EXPECT_EQ(WordOf(folder.PathOf(name)), 0x20u) << name;
    EXPECT_EQ(WordOf(folder.PathOf("dir.log")), FILE_ATTRIBUTE_DIRECTORY);

    ProgramResult literal = Dosattrib(folder.Path(), { "+s", "a*" });
    EXPECT_EQ(literal.status, 0) << literal.err;
    EXPECT_EQ(WordOf(folder.PathOf("a*")), 0x24u);
    EXPECT_EQ(WordOf(folder.PathOf("ab")), 0x20u);
    EXPECT_EQ(WordOf(folder.PathOf("a.log")), 0x22u);

    ProgramResult none = Dosattrib(folder.Path(), { "+h", "--recursive", "*.nothing" });
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "dosattrib: File not found - *.nothing\n");
    ProgramResult slash = Dosattrib(folder.Path(), { "/s" });
    EXPECT_EQ(slash.status, 1);
    EXPECT_EQ(slash.err, "dosattrib: /s: The system cannot find the file specified.\n");
}

TEST(Dosattrib, FailuresAreOneLineEachAndTheOthersAreDone)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody and to mount";
    TempFolder folder;
    uid_t nobody = NobodyUid();
    gid_t nogroup = NogroupGid();
    for (const char* name : { "good1", "good2" }) {
        std::string path = folder.File(name);
        ASSERT_EQ(chown(path.c_str(), nobody, nogroup), 0);
    }
    std::string locked = folder.Folder("locked");
    folder.File("locked/inside");
    chmod(locked.c_str(), 0700);
    std::string mountPoint = folder.Folder("ro");
    ScopedMount tmpfs("tmpfs", mountPoint);
    ASSERT_TRUE(tmpfs.Mounted()) << tmpfs.Error();
    std::string readOnly = folder.File("ro/f");
    ASSERT_EQ(chown(readOnly.c_str(), nobody, nogroup), 0);
    Store(readOnly, "0x20");
    ASSERT_TRUE(tmpfs.RemountReadOnly());

    ProgramResult result = Dosattrib(folder.Path(),
        { "--recursive", "+h", "good1", "locked", "gone", "nofolder/f", "ro/f", "good2" }, true);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Lines(result.err),
        (std::vector<std::string> {
            "dosattrib: locked: Access is denied.",
            "dosattrib: gone: The system cannot find the file specified.",
            "dosattrib: nofolder/f: The system cannot find the path specified.",
            "dosattrib: ro/f: The media is write protected.",
        }));
    EXPECT_EQ(WordOf(folder.PathOf("good1")), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(WordOf(folder.PathOf("good2")), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(StoredValue(readOnly), "0x20");
    EXPECT_EQ(StoredValue(folder.PathOf("locked/inside")), std::nullopt);

    // Listing meets the same failures and still shows the rest.
    ProgramResult listing = Dosattrib(folder.Path(), { "--recursive", "good1", "locked", "ro/f" }, true);
    EXPECT_EQ(listing.status, 1);
    EXPECT_EQ(listing.out, "  H  good1\nA    ro/f\n");
    EXPECT_EQ(listing.err, "dosattrib: locked: Access is denied.\n");
}

TEST(Dosattrib, HostileNamesKeepOneLineEach)
{
    struct Name {
        std::string bytes;
        std::string shown;
    };
    const Name names[] = {
        { "-n", "-n" },
        { "+h", "+h" },
        { "new\nline", "new\\nline" },
        { "cr\rtab\t", "cr\\rtab\\t" },
        { "esc\x1b[31m", "esc\\033[31m" },
        { "back\\n", "back\\\\n" },
        { "\xff\xfe bad", "\\377\\376 bad" },
        { "cut\xc3", "cut\\303" },
        { "overlong\xc0\xaf", "overlong\\300\\257" },
        { "surrogate\xed\xa0\x80", "surrogate\\355\\240\\200" },
        { "nel\xc2\x85", "nel\\302\\205" },
        { "sep\xe2\x80\xa8", "sep\\342\\200\\250" },
        { "caf\xc3\xa9 ok", "caf\xc3\xa9 ok" },
        { " lead", " lead" },
    };
    TempFolder folder;
    std::vector<std::string> expected;
    for (const Name& name : names) {
        Store(folder.File(name.bytes), "0x20");
        expected.push_back("A    " + name.shown);
    }
    ProgramResult listing = Dosattrib(folder.Path(), {});
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(SortedLines(listing.out), Sorted(expected));

    // After "--" a name that looks like a sign or an option is a file.
    ProgramResult hide = Dosattrib(folder.Path(), { "+h", "--", "-n", "+h", "new\nline" });
    EXPECT_EQ(hide.status, 0) << hide.err;
    for (const char* name : { "-n", "+h", "new\nline" })
        EXPECT_EQ(WordOf(folder.PathOf(name)), 0x22u) << name;
    EXPECT_EQ(WordOf(folder.PathOf("cr\rtab\t")), FILE_ATTRIBUTE_ARCHIVE);

    ProgramResult missing = Dosattrib(folder.Path(), { "--", "gone\nname\xff" });
    EXPECT_EQ(missing.err, "dosattrib: gone\\nname\\377: The system cannot find the file specified.\n");
    ProgramResult usage = Dosattrib(folder.Path(), { "--\n" });
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(Lines(usage.err).front(), "dosattrib: unrecognized option '--\\n'");
}

TEST(Dosattrib, KeepsEveryOtherBitAndWritesOnlyWhatChanges)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    struct Case {
        const char* stored;
        mode_t mode;
        mode_t umask;
        std::vector<std::vector<std::string>> runs;
        std::optional<std::string> value;
        mode_t modeAfter;
    };
    const Case cases[] = {
        // Offline is kept by a sign that does not name it.
        { "0x1020", 0644, 022, { { "+h" } }, "0x1022", 0644 },
        { "0x1021", 0444, 022, { { "-h", "+s" } }, "0x1025", 0444 },
        // A sign that changes nothing writes nothing: no record is made.
        { nullptr, 0644, 022, { { "-h" } }, std::nullopt, 0644 },
        { nullptr, 0444, 022, { { "+r" } }, std::nullopt, 0444 },
        { "0x20", 0644, 022, { { "-s", "+a" } }, "0x20", 0644 },
        // Read only cleared gives write back to the owner and to each class that may
        // read, as the umask allows.
        { nullptr, 0664, 002, { { "+r" }, { "-r" } }, "0x0", 0664 },
        { nullptr, 0644, 022, { { "+r" }, { "-r" } }, "0x0", 0644 },
        { nullptr, 0664, 022, { { "+r" }, { "-r" } }, "0x0", 0644 },
        { nullptr, 0640, 002, { { "+r" }, { "-r" } }, "0x0", 0660 },
        { nullptr, 0400, 002, { { "-r" } }, "0x0", 0600 },
    };
    for (bool asNobody : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.runs) + (asNobody ? " as nobody" : " as root"));
            TempFolder folder;
            std::string path = folder.File("f");
            if (c.stored != nullptr)
                Store(path, c.stored);
            ASSERT_EQ(chown(path.c_str(), asNobody ? NobodyUid() : 0, asNobody ? NogroupGid() : 0), 0);
            chmod(path.c_str(), c.mode);
            struct stat before { };
            lstat(path.c_str(), &before);
            ScopedUmask mask(c.umask);
            for (std::vector<std::string> arguments : c.runs) {
                arguments.push_back("f");
                ProgramResult result = Dosattrib(folder.Path(), arguments, asNobody);
                EXPECT_EQ(result.status, 0) << result.err;
            }
            EXPECT_EQ(StoredValue(path), c.value);
            EXPECT_EQ(ModeOf(path), c.modeAfter);
            if (c.value == (c.stored != nullptr ? std::optional<std::string>(c.stored) : std::nullopt)
                && c.mode == c.modeAfter) {
                struct stat after { };
                lstat(path.c_str(), &after);
                EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec) << "the entry was written";
                EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
            }
        }
    }
}

TEST(Dosattrib, AnEntryListedButNotExaminedIsAFailure)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // nobody may read the folder's names but not search it.
    TempFolder folder;
    std::string shut = folder.Folder("shut");
    folder.File("shut/file");
    chmod(shut.c_str(), 0744);
    for (std::vector<std::string> arguments : { std::vector<std::string> { "--recursive" }, { "--recursive", "+h" } }) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult result = Dosattrib(folder.Path(), arguments, true);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "dosattrib: shut/file: Access is denied.\n");
    }
    EXPECT_EQ(StoredValue(folder.PathOf("shut/file")), std::nullopt);
}

TEST(Dosattrib, ARecordThatMayNotBeReadIsAFailure)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    // root sees "ASH"; nobody may list the folder but may not read these files' records.
    TempFolder folder;
    for (const auto& [name, mode] : { std::pair { "none", 0000 }, std::pair { "writeOnly", 0200 } }) {
        std::string path = folder.File(name);
        Store(path, "0x26");
        chmod(path.c_str(), static_cast<mode_t>(mode));
    }
    EXPECT_EQ(Dosattrib(folder.Path(), { "writeOnly" }).out, "ASH  writeOnly\n");
    const std::vector<std::string> runs[] = { {}, { "none", "writeOnly" }, { "+h" }, { "-h", "writeOnly" } };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult result = Dosattrib(folder.Path(), arguments, true);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        for (const std::string& line : Lines(result.err))
            EXPECT_THAT(line, testing::MatchesRegex("dosattrib: (none|writeOnly): Access is denied\\."));
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_EQ(StoredValue(folder.PathOf("none")), "0x26");
    EXPECT_EQ(StoredValue(folder.PathOf("writeOnly")), "0x26");
}

TEST(Dosattrib, AValueThatCannotBeParsedIsKeptAndSaysSo)
{
    TempFolder folder;
    const std::string unknownVersion = SambaRecordBytes("0x20", 6, std::string(16, '\x01'));
    const std::string cutShort = SambaV5Record(0x22, 0x01d9a1b2c3d4e5f6).substr(0, 20);
    Store(folder.File("unknown"), unknownVersion);
    Store(folder.File("cut"), cutShort);

    // The leading word of a record of a later version is still read; a cut record gives none.
    ProgramResult shown = Dosattrib(folder.Path(), { "unknown", "cut" });
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "A    unknown\n");
    EXPECT_EQ(shown.err, "dosattrib: cut: The extended attributes are inconsistent.\n");
    for (const std::vector<std::string>& arguments : { std::vector<std::string> { "+h", "unknown", "cut" }, { "--recursive", "+r" } }) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult result = Dosattrib(folder.Path(), arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(SortedLines(result.err), Sorted({ "dosattrib: cut: The extended attributes are inconsistent.", "dosattrib: unknown: The extended attributes are inconsistent." }));
        EXPECT_TRUE(StoredValue(folder.PathOf("unknown")) == unknownVersion);
        EXPECT_TRUE(StoredValue(folder.PathOf("cut")) == cutShort);
        EXPECT_EQ(ModeOf(folder.PathOf("unknown")), 0644u);
    }
}

// A walk holds as many folders as its descriptors allow, and goes back up by ".." past them.
TEST(Dosattrib, WalksTreesDeeperThanAnyPathTheKernelTakes)
{
    struct Case {
        std::string name;
        int levels;
    };
    for (const Case& c : { Case { std::string(200, 'n'), 30 }, Case { "d", 3000 } }) {
        TempFolder folder;
        ASSERT_TRUE(MakeDeepTree(folder.Path(), c.name, c.levels, "leaf"));
        std::string leafPath;
        for (int level = 0; level < c.levels; ++level)
            leafPath += c.name + "/";
        leafPath += "leaf";
        ASSERT_GT(leafPath.size(), 4096u);
        // 0: as many descriptors as the test has.
        for (rlim_t descriptors : { 8, 32, 0 }) {
            SCOPED_TRACE(std::to_string(c.levels) + " levels, descriptors " + std::to_string(descriptors));
            std::vector<ProgramLimit> limits;
            if (descriptors != 0)
                limits.push_back({ RLIMIT_NOFILE, descriptors });
            ProgramResult hide = Dosattrib(folder.Path(), { "--recursive", "+h" }, false, limits);
            EXPECT_EQ(hide.status, 0) << hide.err.substr(0, 200);
            ProgramResult listing = Dosattrib(folder.Path(), { "--recursive" }, false, limits);
            EXPECT_EQ(listing.status, 0) << listing.err.substr(0, 200);
            EXPECT_TRUE(listing.out == "  H  " + leafPath + "\n") << listing.out.size() << " bytes";
            int deepest = OpenDeepest(folder.Path(), c.name, c.levels);
            ASSERT_GE(deepest, 0);
            char value[16];
            int leaf = openat(deepest, "leaf", O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(fgetxattr(leaf, "user.DOSATTRIB", value, sizeof value), 3);
            EXPECT_EQ(std::string(value, 3), "0x2");
            EXPECT_EQ(fremovexattr(leaf, "user.DOSATTRIB"), 0);
            close(leaf);
            close(deepest);
        }
        RemoveDeepTree(folder.Path(), c.name);
    }
}

// The walk keeps one path for where it is, so that its memory grows with the depth and
// not with its square; a walk that runs out of memory all the same says so and fails.
TEST(Dosattrib, ADeepTreeIsWalkedInLittleMemory)
{
    constexpr int levels = 100000;
    TempFolder folder;
    ASSERT_TRUE(MakeDeepTree(folder.Path(), "d", levels, "leaf"));
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // A sanitizer reserves far more address space than the limits here leave.
    constexpr bool limited = false;
#else
    constexpr bool limited = true;
#endif
    std::vector<ProgramLimit> enough;
    if (limited)
        enough.push_back({ RLIMIT_AS, rlim_t { 256 } << 20 });
    ProgramResult hide = Dosattrib(folder.Path(), { "--recursive", "+h" }, false, enough);
    EXPECT_EQ(hide.status, 0) << hide.err.substr(0, 200);
    ProgramResult listing = Dosattrib(folder.Path(), { "--recursive" }, false, enough);
    EXPECT_EQ(listing.status, 0) << listing.err.substr(0, 200);
    EXPECT_TRUE(listing.out.starts_with("  H  d/d/d/")) << listing.out.substr(0, 200);
    EXPECT_TRUE(listing.out.ends_with("/d/leaf\n"));
    EXPECT_EQ(listing.out.size(), 5 + 2 * levels + 5u);

    if (!limited) {
        RemoveDeepTree(folder.Path(), "d");
        GTEST_SKIP() << "a sanitizer's program cannot run under a limit of its address space";
    }
    // Just enough room to start, found by halves: the walk itself finds too little.
    rlim_t fails = 0;
    rlim_t starts = rlim_t { 1 } << 30;
    while (starts - fails > (rlim_t { 1 } << 20)) {
        const rlim_t middle = fails + (starts - fails) / 2;
        if (Dosattrib(folder.Path(), { "--version" }, false, { { RLIMIT_AS, middle } }).status == 0)
            starts = middle;
        else
            fails = middle;
    }
    const std::vector<ProgramLimit> tight { { RLIMIT_AS, starts + (rlim_t { 2 } << 20) } };
    for (const char* sign : { "-h", "" }) {
        SCOPED_TRACE(sign);
        std::vector<std::string> arguments { "--recursive" };
        if (*sign != '\0')
            arguments.push_back(sign);
        arguments.push_back(".");
        ProgramResult starved = Dosattrib(folder.Path(), arguments, false, tight);
        EXPECT_EQ(starved.status, 1) << starved.err.substr(0, 200);
        // The line names the file whose walk ran out, or the folder that could not be read.
        EXPECT_TRUE(starved.err.ends_with(": Not enough memory resources are available to process this command.\n"))
            << starved.err.substr(0, 200);
    }
    RemoveDeepTree(folder.Path(), "d");
}

// A tree of many folders is read on several threads where the cores and descriptors leave
// room, and on one alone on one core: the two give the same lines in the same order, and
// change the same entries. A folder larger than one thread reads at a time is among them.
TEST(Dosattrib, ATreeReadOnThreadsGivesTheSerialWalksLines)
{
    TempFolder folder;
    std::string top = folder.Folder("top");
    for (int i = 0; i < 60; ++i) {
        std::string sub = "top/s" + std::to_string(i);
        folder.Folder(sub);
        for (int j = 0; j < 3; ++j) {
            folder.Folder(sub + "/t" + std::to_string(j));
            for (int k = 0; k < 5; ++k)
                Store(folder.File(sub + "/t" + std::to_string(j) + "/f" + std::to_string(k)), "0x20");
        }
        for (int k = 0; k < 20; ++k)
            folder.File(sub + "/f" + std::to_string(k));
    }
    folder.Folder("top/s7/large");
    for (int k = 0; k < 5000; ++k)
        folder.File("top/s7/large/e" + std::to_string(k));
    ASSERT_EQ(symlink("s1", folder.PathOf("top/s3/link").c_str()), 0);

    // On one core the walk reads on its own thread alone.
    auto onOneCore = [&](const std::vector<std::string>& arguments) {
        cpu_set_t all;
        sched_getaffinity(0, sizeof all, &all);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
        ProgramResult result = Dosattrib(folder.Path(), arguments);
        sched_setaffinity(0, sizeof all, &all);
        return result;
    };
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>> {
             { "--recursive", "--folders" }, { "--recursive" }, { "--recursive", "top" } }) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult serial = onOneCore(arguments);
        ProgramResult threads = Dosattrib(folder.Path(), arguments);
        EXPECT_EQ(serial.status, 0) << serial.err;
        EXPECT_EQ(threads.status, 0) << threads.err;
        EXPECT_GT(Lines(serial.out).size(), 6000u);
        EXPECT_TRUE(threads.out == serial.out);
    }
    ProgramResult hide = Dosattrib(top, { "--recursive", "--folders", "+h" });
    EXPECT_EQ(hide.status, 1);
    EXPECT_EQ(hide.err, "dosattrib: s3/link: Access is denied.\n");
    ProgramResult hidden = Dosattrib(top, { "--recursive", "--folders" });
    for (const std::string& line : Lines(hidden.out)) {
        if (line != "     s3/link") {
            EXPECT_EQ(line.substr(0, 5).find('H'), 2u) << line;
        }
    }
}

// While dosattrib changes a folder named and its tree, the folder above it is exchanged again
// and again with a link to another tree that holds the same names: the folder's own write and
// its walk always land in the same tree.
TEST(Dosattrib, ANamedFolderIsResolvedOnceForItsOwnWriteAndItsWalk)
{
    TempFolder folder;
    folder.Folder("above");
    folder.Folder("other");
    for (const char* tree : { "above", "other" }) {
        folder.Folder(std::string(tree) + "/top");
        for (int i = 0; i < 4; ++i)
            folder.File(std::string(tree) + "/top/f" + std::to_string(i));
    }
    ASSERT_EQ(symlink("other", folder.PathOf("link").c_str()), 0);
    // Each tree is looked at through its own descriptor, whatever its name is meanwhile.
    int trees[2] = { open(folder.PathOf("above/top").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
        open(folder.PathOf("other/top").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    ASSERT_GE(trees[0], 0);
    ASSERT_GE(trees[1], 0);
    const std::vector<std::string> entries { ".", "f0", "f1", "f2", "f3" };

    std::atomic<bool> stop { false };
    std::thread swapper([&] {
        std::string above = folder.PathOf("above");
        std::string link = folder.PathOf("link");
        while (!stop)
            renameat2(AT_FDCWD, above.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
    });
    int crossed = 0;
    int written = 0;
    constexpr int runs = 200;
    for (int run = 0; run < runs; ++run) {
        for (int tree : trees) {
            for (const std::string& name : entries)
                RecordAt(tree, name, true);
        }
        Dosattrib(folder.Path(), { "--recursive", "--folders", "+h", "above/top" });
        int treesWritten = 0;
        bool cross = false;
        for (int tree : trees) {
            int marked = 0;
            for (const std::string& name : entries)
                marked += RecordAt(tree, name, false) ? 1 : 0;
            cross = cross || (marked != 0 && marked != static_cast<int>(entries.size()));
            treesWritten += marked != 0 ? 1 : 0;
        }
        crossed += cross || treesWritten > 1 ? 1 : 0;
        written += treesWritten;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(crossed, 0) << "of " << runs << " runs";
    EXPECT_GT(written, runs / 4);
    close(trees[0]);
    close(trees[1]);
}

// While walks run, another program swaps a folder of the tree with a link to a folder
// outside it, again and again: no walk may ever change a file outside.
TEST(Dosattrib, AFolderSwappedForALinkNeverLeadsAWalkOutside)
{
    TempFolder folder;
    std::string top = folder.Folder("top");
    folder.Folder("top/sub");
    for (int i = 0; i < 20; ++i)
        folder.File("top/sub/in" + std::to_string(i));
    std::string outside = folder.Folder("outside");
    std::vector<std::string> outsideFiles;
    for (int i = 0; i < 200; ++i)
        outsideFiles.push_back(folder.File("outside/out" + std::to_string(i)));
    ASSERT_EQ(symlink("../outside", folder.PathOf("top/swap").c_str()), 0);

    std::atomic<bool> stop { false };
    std::atomic<long> swaps { 0 };
    std::thread swapper([&] {
        std::string sub = folder.PathOf("top/sub");
        std::string swap = folder.PathOf("top/swap");
        while (!stop) {
            if (renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) == 0)
                ++swaps;
        }
    });
    const char* signs[] = { "+r", "+h", "-r", "-h", "+s" };
    // Three seconds of walks, and at least 25 of them however slowly a build runs them.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    while (runs < 25 || std::chrono::steady_clock::now() < end)
        Dosattrib(top, { "--recursive", "--folders", signs[runs++ % 5] });
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 1000);
    EXPECT_EQ(StoredValue(outside), std::nullopt);
    for (const std::string& path : outsideFiles) {
        EXPECT_EQ(ModeOf(path), 0644u) << path;
        EXPECT_EQ(StoredValue(path), std::nullopt) << path;
    }
}

// While walks set and clear hidden, another program exchanges the names of two files again
// and again, in the working folder and in a sub-folder. Each file's record carries a mark of
// its own (the creation time): every record must stay on its file, whatever name it has.
TEST(Dosattrib, NamesExchangedDuringAWalkNeverCrossTheRecords)
{
    TempFolder folder;
    folder.Folder("sub");
    struct Marked {
        std::string path;
        ino_t inode;
        std::uint64_t mark;
    };
    std::vector<Marked> files;
    for (const char* name : { "a", "b", "f0", "f1", "f2", "sub/c", "sub/d", "sub/f3" }) {
        std::string path = folder.File(name);
        const std::uint64_t mark = 0x01d9000000000000 + files.size() + 1;
        Store(path, SambaV5Record(0x20, mark));
        struct stat st { };
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        files.push_back({ path, st.st_ino, mark });
    }
    std::atomic<bool> stop { false };
    std::atomic<long> exchanges { 0 };
    std::thread exchanger([&] {
        const std::string pairs[][2] = { { folder.PathOf("a"), folder.PathOf("b") },
            { folder.PathOf("sub/c"), folder.PathOf("sub/d") } };
        for (long i = 0; !stop; ++i) {
            const auto& pair = pairs[i % 2];
            if (renameat2(AT_FDCWD, pair[0].c_str(), AT_FDCWD, pair[1].c_str(), RENAME_EXCHANGE) == 0)
                ++exchanges;
        }
    });
    int runs = 0;
    std::vector<std::string> failures;
    for (; runs < 100; ++runs) {
        ProgramResult result = Dosattrib(folder.Path(), { "--recursive", (runs % 2) ? "-h" : "+h" });
        EXPECT_LE(result.status, 1) << result.err;
        // A name that led to another file when its write came is a failure of that name alone.
        for (const std::string& line : Lines(result.err)) {
            if (line.find("The system cannot find the file specified.") == std::string::npos)
                failures.push_back(line);
        }
    }
    stop = true;
    exchanger.join();
    EXPECT_GT(exchanges.load(), 1000);
    EXPECT_EQ(failures, std::vector<std::string>());
    for (const char* name : { "a", "b", "sub/c", "sub/d" }) {
        // The marks are read by inode, whichever name each file ended with.
        std::optional<std::string> value = StoredValue(folder.PathOf(name));
        ASSERT_TRUE(value) << name;
        std::optional<SambaRecord> record = SambaRecord::Parse(*value);
        ASSERT_TRUE(record) << name;
        struct stat st { };
        ASSERT_EQ(lstat(folder.PathOf(name).c_str(), &st), 0);
        const auto owner = std::find_if(files.begin(), files.end(), [&](const Marked& file) { return file.inode == st.st_ino; });
        ASSERT_NE(owner, files.end());
        std::uint64_t mark = 0;
        for (int i = 0; i < 8; ++i)
            mark |= static_cast<std::uint64_t>(static_cast<unsigned char>(record->Info()[8 + i])) << (8 * i);
        EXPECT_EQ(mark, owner->mark) << name << " carries the record of another file";
    }
    for (const Marked& file : files) {
        if (file.path.find("/f") == std::string::npos)
            continue;
        std::optional<SambaRecord> record = SambaRecord::Parse(StoredValue(file.path).value_or(""));
        ASSERT_TRUE(record) << file.path;
        EXPECT_EQ(record->Word() & ~FILE_ATTRIBUTE_HIDDEN, 0x20u) << file.path;
    }
}
