#include "platform/win32/Windows.h"
#include "tests/windows/WindowsTempFolder.h"
#include "tests/windows/Wine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// The two output streams are text, whose lines end in CR LF on Windows: the result holds
// them with plain line ends, and the raw form of standard output beside them.
struct ProgramResult {
    DWORD status { 0 };
    std::string out;
    std::string err;
    std::string rawOut;
};

std::string PlainLineEnds(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    }
    return plain;
}

// The program's full path, taken before any test changes the working folder (a path
// that the build gives in the build system's own form is then made a Windows one).
const std::string program = [] {
    char path[MAX_PATH + 1];
    DWORD length = GetFullPathNameA(DOSATTRIB_PROGRAM, sizeof path, path, nullptr);
    return std::string(path, length);
}();

// One argument of a command line as the C runtime splits it again.
std::string Quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string ReadWhole(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

HANDLE Inheritable(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit { sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Runs dosattrib in folder with the arguments; its two output streams go to files of a
// folder of their own, so that neither can fill and stop it.
ProgramResult Dosattrib(const std::string& folder, const std::vector<std::string>& arguments)
{
    WindowsTempFolder streams;
    std::string outPath = streams.PathOf("out");
    std::string errPath = streams.PathOf("err");
    HANDLE out = Inheritable(outPath);
    HANDLE err = Inheritable(errPath);
    std::string line = Quoted(program);
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    ProgramResult result;
    if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &result.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        result.status = 0xFFFFFFFF;
    }
    CloseHandle(out);
    CloseHandle(err);
    result.rawOut = ReadWhole(outPath);
    result.out = PlainLineEnds(result.rawOut);
    result.err = PlainLineEnds(ReadWhole(errPath));
    return result;
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

DWORD WordOf(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

}

// Wine reports Archive on every file, so that "-a" cannot clear it there.
TEST(DosattribOnWindows, ShowsAndChangesOnlyTheAskedBits)
{
    if (!WritesHiddenWithReadOnly(WindowsTempFolder().File("probe")))
        GTEST_SKIP() << HiddenWithReadOnlyRefused;
    struct Case {
        DWORD before;
        std::vector<std::string> arguments;
        DWORD after;
        const char* out;
        DWORD status;
    };
    const Case cases[] = {
        { 0x20, {}, 0x20, "A    f\n", 0 },
        { 0x22, { "f" }, 0x22, "A H  f\n", 0 },
        { 0x27, { "f" }, 0x27, "ASHR f\n", 0 },
        { 0x20, { "+h", "f" }, 0x22, "", 0 },
        { 0x20, { "+H", "+s", "f" }, 0x26, "", 0 },
        { 0x27, { "-h", "-S", "f" }, 0x21, "", 0 },
        { 0x22, { "-h", "f" }, 0x20, "", 0 },
        { 0x20, { "f", "+r" }, 0x21, "", 0 },
        { 0x21, { "-R", "f" }, 0x20, "", 0 },
        { 0x20, { "+h", "--", "f" }, 0x22, "", 0 },
        // After "--" a sign is a file, here one that does not exist.
        { 0x20, { "--", "+h", "f" }, 0x20, "A    f\n", 1 },
        // Usage errors change nothing.
        { 0x20, { "+h", "-H", "f" }, 0x20, "", 2 },
        { 0x20, { "+x", "f" }, 0x20, "", 2 },
        { 0x20, { "+h", "--bogus", "f" }, 0x20, "", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        WindowsTempFolder folder;
        std::string path = folder.File("f");
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.before));
        ProgramResult result = Dosattrib(folder.Path(), c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(WordOf(path), c.after);
        if (c.status == 1) {
            EXPECT_EQ(result.err, "dosattrib: +h: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n");
        } else if (c.status == 2) {
            EXPECT_TRUE(result.err.ends_with("Try 'dosattrib --help' for more information.\n")) << result.err;
        }
    }

    WindowsTempFolder folder;
    std::string path = folder.File("f");
    EXPECT_EQ(Dosattrib(folder.Path(), { "-a", "f" }).status, 0u);
    EXPECT_EQ(WordOf(path), UnderWine() ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL);
}

TEST(DosattribOnWindows, HelpAndVersion)
{
    WindowsTempFolder folder;
    ProgramResult help = Dosattrib(folder.Path(), { "--help" });
    EXPECT_EQ(help.status, 0u);
    EXPECT_TRUE(help.out.starts_with("Usage: dosattrib ")) << help.out;
    ProgramResult version = Dosattrib(folder.Path(), { "--version" });
    EXPECT_EQ(version.status, 0u);
    EXPECT_TRUE(version.out.starts_with("dosattrib (attribox) ")) << version.out;
}

// A listed path shows each backslash escaped, the folder separator included, as the
// listing shows every backslash of a name.
TEST(DosattribOnWindows, WalksATreeAndReportsEachFailureOnItsOwnLine)
{
    WindowsTempFolder folder;
    std::string top = folder.Folder("top");
    folder.Folder("top\\sub");
    for (const char* name : { "top\\a", "top\\sub\\b" })
        folder.File(name);

    ProgramResult files = Dosattrib(top, { "--recursive" });
    EXPECT_EQ(files.status, 0u) << files.err;
    EXPECT_TRUE(files.rawOut.ends_with("\r\n"));
    EXPECT_EQ(SortedLines(files.out), Sorted({ "A    a", "A    sub\\\\b" }));
    EXPECT_EQ(SortedLines(Dosattrib(top, { "--folders" }).out), Sorted({ "A    a", "     sub" }));

    ProgramResult hide = Dosattrib(top, { "+h", "--recursive", "--folders" });
    EXPECT_EQ(hide.status, 0u) << hide.err;
    EXPECT_EQ(WordOf(folder.PathOf("top\\sub")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(WordOf(folder.PathOf("top\\sub\\b")), 0x22u);

    ProgramResult failed = Dosattrib(top, { "+s", "a", "gone", "nofolder\\f", "sub\\b" });
    EXPECT_EQ(failed.status, 1u);
    EXPECT_EQ(failed.err, "dosattrib: gone: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n" + "dosattrib: nofolder\\\\f: " + SystemText(ERROR_PATH_NOT_FOUND) + "\n");
    EXPECT_EQ(WordOf(folder.PathOf("top\\a")), 0x26u);
    EXPECT_EQ(WordOf(folder.PathOf("top\\sub\\b")), 0x26u);
}

// A share by its UNC path, through the system's own calls. Wine has no SMB client of its
// own: it reaches \\SERVER\SHARE only where its prefix links dosdevices/unc/SERVER/SHARE to
// a folder (a share mounted on Linux, say), as the fixture "wine_unc" links
// \\127.0.0.1\attribox to a folder of the build. On Windows the same cases reach a real
// share of that name.
TEST(DosattribOnWindows, ReachesAShareByItsUncPathInEitherForm)
{
    const std::string share = "\\\\127.0.0.1\\attribox";
    if (GetFileAttributesA(share.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "the system cannot reach " << share
                     << " (Wine reaches a UNC path only through $WINEPREFIX/dosdevices/unc)";
    std::string name = "case-" + std::to_string(GetCurrentProcessId());
    std::string folder = share + "\\" + name;
    std::string slashes = "//127.0.0.1/attribox/" + name;
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    CloseHandle(CreateFileA((folder + "\\a b.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    CloseHandle(CreateFileA((folder + "\\f").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\d").c_str(), nullptr));

    ProgramResult hide = Dosattrib(".", { "+h", folder + "\\f", slashes + "/a b.txt", folder + "\\d" });
    EXPECT_EQ(hide.status, 0u) << hide.err;
    EXPECT_EQ(WordOf(folder + "\\f"), WordReadAfterWriting(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_NE(WordOf(folder + "\\a b.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_NE(WordOf(folder + "\\d") & FILE_ATTRIBUTE_HIDDEN, 0u);

    // Each path is shown as given, every backslash doubled.
    std::string shown = "\\\\\\\\127.0.0.1\\\\attribox\\\\" + name;
    ProgramResult walk = Dosattrib(".", { "--recursive", "--folders", folder });
    EXPECT_EQ(walk.status, 0u) << walk.err;
    EXPECT_EQ(SortedLines(walk.out),
        Sorted({ "     " + shown, "A H  " + shown + "\\\\a b.txt", "  H  " + shown + "\\\\d", "A H  " + shown + "\\\\f" }));
    ProgramResult listing = Dosattrib(".", { slashes + "/f" });
    EXPECT_EQ(listing.out, "A H  " + slashes + "/f\n");

    ProgramResult missing = Dosattrib(".", { folder + "\\missing" });
    EXPECT_EQ(missing.status, 1u);
    EXPECT_EQ(missing.err, "dosattrib: " + shown + "\\\\missing: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n");

    for (const char* entry : { "\\a b.txt", "\\f" })
        DeleteFileA((folder + entry).c_str());
    RemoveDirectoryA((folder + "\\d").c_str());
    RemoveDirectoryA(folder.c_str());
}
