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

// Runs a program in folder with the arguments and the two output handles; its exit
// status, or 0xFFFFFFFF when it could not be started.
DWORD RunProcess(const std::string& path, const std::vector<std::string>& arguments, const std::string& folder, HANDLE out, HANDLE err)
{
    std::string line = Quoted(path);
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    DWORD status = 0xFFFFFFFF;
    if (CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return status;
}

// Runs a program in folder with the arguments; its two output streams go to files of a
// folder of their own, so that neither can fill and stop it.
ProgramResult RunToFiles(const std::string& path, const std::vector<std::string>& arguments, const std::string& folder)
{
    WindowsTempFolder streams;
    std::string outPath = streams.PathOf("out");
    std::string errPath = streams.PathOf("err");
    HANDLE out = Inheritable(outPath);
    HANDLE err = Inheritable(errPath);
    ProgramResult result;
    result.status = RunProcess(path, arguments, folder, out, err);
    CloseHandle(out);
    CloseHandle(err);
    result.rawOut = ReadWhole(outPath);
    result.out = PlainLineEnds(result.rawOut);
    result.err = PlainLineEnds(ReadWhole(errPath));
    return result;
}

ProgramResult Dosattrib(const std::string& folder, const std::vector<std::string>& arguments)
{
    return RunToFiles(program, arguments, folder);
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(length));
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    std::string text(wide.size() * 3 + 1, '\0');
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<size_t>(length));
    return text;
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
            EXPECT_TRUE(result.err.ends_with("Try 'dosattrib /?' for more information.\n")) << result.err;
        }
    }

    WindowsTempFolder folder;
    std::string path = folder.File("f");
    EXPECT_EQ(Dosattrib(folder.Path(), { "-a", "f" }).status, 0u);
    EXPECT_EQ(WordOf(path), UnderWine() ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL);
}

// The help says what is true on Windows: the attributes are the ones Windows keeps, and
// attrib's switches are there.
TEST(DosattribOnWindows, HelpAndVersion)
{
    WindowsTempFolder folder;
    for (const char* asked : { "--help", "/?" }) {
        ProgramResult help = Dosattrib(folder.Path(), { asked });
        EXPECT_EQ(help.status, 0u) << asked;
        EXPECT_TRUE(help.out.starts_with("Usage: dosattrib [+R|-R] [+A|-A] [+S|-S] [+H|-H] [/S] [/D] [/L] [--] [FILE]...\n")) << help.out;
        EXPECT_NE(help.out.find("working folder), the ones Windows keeps for it.\n"), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find("Samba"), std::string::npos) << help.out;
    }
    ProgramResult version = Dosattrib(folder.Path(), { "--version" });
    EXPECT_EQ(version.status, 0u);
    EXPECT_TRUE(version.out.starts_with("dosattrib (attribox) ")) << version.out;
}

// A listed path shows one backslash between its parts, as Windows shows a path.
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
    EXPECT_EQ(SortedLines(files.out), Sorted({ "A    a", "A    sub\\b" }));
    EXPECT_EQ(SortedLines(Dosattrib(top, { "--folders" }).out), Sorted({ "A    a", "     sub" }));

    ProgramResult hide = Dosattrib(top, { "+h", "--recursive", "--folders" });
    EXPECT_EQ(hide.status, 0u) << hide.err;
    EXPECT_EQ(WordOf(folder.PathOf("top\\sub")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(WordOf(folder.PathOf("top\\sub\\b")), 0x22u);

    ProgramResult failed = Dosattrib(top, { "+s", "a", "gone", "nofolder\\f", "sub\\b" });
    EXPECT_EQ(failed.status, 1u);
    EXPECT_EQ(failed.err, "dosattrib: gone: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n" + "dosattrib: nofolder\\f: " + SystemText(ERROR_PATH_NOT_FOUND) + "\n");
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

    // Each path is shown as given, one backslash between its parts.
    ProgramResult walk = Dosattrib(".", { "--recursive", "--folders", folder });
    EXPECT_EQ(walk.status, 0u) << walk.err;
    EXPECT_EQ(SortedLines(walk.out),
        Sorted({ "     " + folder, "A H  " + folder + "\\a b.txt", "  H  " + folder + "\\d", "A H  " + folder + "\\f" }));
    ProgramResult listing = Dosattrib(".", { slashes + "/f" });
    EXPECT_EQ(listing.out, "A H  " + slashes + "/f\n");

    ProgramResult missing = Dosattrib(".", { folder + "\\missing" });
    EXPECT_EQ(missing.status, 1u);
    EXPECT_EQ(missing.err, "dosattrib: " + folder + "\\missing: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n");

    for (const char* entry : { "\\a b.txt", "\\f" })
        DeleteFileA((folder + entry).c_str());
    RemoveDirectoryA((folder + "\\d").c_str());
    RemoveDirectoryA(folder.c_str());
}

// The program takes and gives names in UTF-8 (its manifest asks for it), so that a name
// outside the ANSI code page is listed and changed, and the file the system knows by it
// in UTF-16 is the one changed. tests/windows/dosattrib_from_linux.sh checks the same
// names from Linux.
TEST(DosattribOnWindows, NamesOutsideTheAnsiCodePageAreListedAndChanged)
{
    const std::string japanese = "\xe6\x97\xa5\xe6\x9c\xac.txt";
    const std::string accented = "caf\xc3\xa9.txt";
    WindowsTempFolder folder;
    for (const wchar_t* name : { L"\u65e5\u672c.txt", L"caf\u00e9.txt" }) {
        HANDLE file = CreateFileW((Wide(folder.Path()) + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }

    ProgramResult listing = Dosattrib(folder.Path(), {});
    EXPECT_EQ(listing.status, 0u) << listing.err;
    EXPECT_EQ(SortedLines(listing.out), Sorted({ "A    " + japanese, "A    " + accented }));

    ProgramResult change = Dosattrib(folder.Path(), { "+h", japanese, "+s", accented });
    EXPECT_EQ(change.status, 0u) << change.err;
    for (const wchar_t* name : { L"\u65e5\u672c.txt", L"caf\u00e9.txt" })
        EXPECT_EQ(GetFileAttributesW((Wide(folder.Path()) + L"\\" + name).c_str()), WordReadAfterWriting(0x26));
    EXPECT_EQ(SortedLines(Dosattrib(folder.Path(), {}).out), Sorted({ "ASH  " + japanese, "ASH  " + accented }));
}

// A path as the listing prints it, pasted back as an argument, names the same file.
TEST(DosattribOnWindows, APrintedPathReachesTheSameFile)
{
    WindowsTempFolder folder;
    std::string top = folder.Folder("top");
    folder.Folder("top\\sub");
    folder.Folder("top\\\xe6\x97\xa5\xe6\x9c\xac");
    folder.File("top\\sub\\b.txt");
    folder.File("top\\\xe6\x97\xa5\xe6\x9c\xac\\caf\xc3\xa9.txt");

    ProgramResult listing = Dosattrib(top, { "/s" });
    EXPECT_EQ(listing.status, 0u) << listing.err;
    std::vector<std::string> lines = SortedLines(listing.out);
    ASSERT_EQ(lines, Sorted({ "A    sub\\b.txt", "A    \xe6\x97\xa5\xe6\x9c\xac\\caf\xc3\xa9.txt" }));
    for (const std::string& line : lines) {
        std::string printed = line.substr(5);
        ProgramResult hide = Dosattrib(top, { "+h", printed });
        EXPECT_EQ(hide.status, 0u) << printed << ": " << hide.err;
        EXPECT_EQ(WordOf(top + "\\" + printed), WordReadAfterWriting(0x22)) << printed;
    }
}

// cmd.exe expands no wildcards: the program matches them itself, in the FILE's folder and
// with /S in every folder below it.
TEST(DosattribOnWindows, APatternIsMatchedInItsFolderAndWithSBelowIt)
{
    WindowsTempFolder folder;
    std::string top = folder.Folder("top");
    for (const char* name : { "top\\sub", "top\\sub\\deeper", "top\\dir.log" })
        folder.Folder(name);
    const std::vector<std::string> matching = { "top\\a.log", "top\\B.LOG", "top\\sub\\d.log", "top\\sub\\deeper\\f.log" };
    const std::vector<std::string> others = { "top\\c.txt", "top\\notes.log.old", "top\\sub\\e.txt", "top\\sub\\deeper\\log" };
    for (const std::vector<std::string>* names : { &matching, &others }) {
        for (const std::string& name : *names)
            folder.File(name);
    }

    EXPECT_EQ(SortedLines(Dosattrib(top, { "*.log" }).out), Sorted({ "A    a.log", "A    B.LOG" }));
    EXPECT_EQ(Dosattrib(top, { "sub\\*.LOG" }).out, "A    sub\\d.log\n");
    EXPECT_EQ(SortedLines(Dosattrib(top, { "*.log", "/d" }).out), Sorted({ "A    a.log", "A    B.LOG", "     dir.log" }));

    ProgramResult hide = Dosattrib(top, { "+h", "*.log", "/s" });
    EXPECT_EQ(hide.status, 0u) << hide.err;
    EXPECT_EQ(hide.out, "");
    for (const std::string& name : matching)
        EXPECT_EQ(WordOf(folder.PathOf(name)), WordReadAfterWriting(0x22)) << name;
    for (const std::string& name : others)
        EXPECT_EQ(WordOf(folder.PathOf(name)), WordReadAfterWriting(0x20)) << name;
    EXPECT_EQ(WordOf(folder.PathOf("top\\dir.log")), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    ProgramResult none = Dosattrib(top, { "+h", "*.nothing", "/S" });
    EXPECT_EQ(none.status, 1u);
    EXPECT_EQ(none.err, "dosattrib: File not found - *.nothing\n");
}

// attrib's switches, in either case: /S walks, /D takes folders in, /? is the help; an
// unknown one is a usage error, and after "--" a switch is a name.
TEST(DosattribOnWindows, TakesAttribsSwitchesInEitherCase)
{
    WindowsTempFolder folder;
    std::string top = folder.Folder("top");
    folder.Folder("top\\sub");
    folder.File("top\\a");
    folder.File("top\\sub\\b");

    EXPECT_EQ(SortedLines(Dosattrib(top, { "/D" }).out), Sorted({ "A    a", "     sub" }));
    EXPECT_EQ(SortedLines(Dosattrib(top, { "/d", "/S" }).out), Sorted({ "A    a", "     sub", "A    sub\\b" }));
    EXPECT_EQ(Dosattrib(top, { "/?", "+h", "a" }).status, 0u);
    EXPECT_EQ(WordOf(folder.PathOf("top\\a")), WordReadAfterWriting(0x20));

    ProgramResult unknown = Dosattrib(top, { "+h", "/x", "a" });
    EXPECT_EQ(unknown.status, 2u);
    EXPECT_EQ(unknown.err, "dosattrib: invalid switch '/x'\nTry 'dosattrib /?' for more information.\n");
    EXPECT_EQ(WordOf(folder.PathOf("top\\a")), WordReadAfterWriting(0x20));

    ProgramResult named = Dosattrib(top, { "--", "/s" });
    EXPECT_EQ(named.status, 1u);
    EXPECT_EQ(named.err, "dosattrib: /s: " + SystemText(ERROR_FILE_NOT_FOUND) + "\n");
}

namespace {

// Whether the system lets the ANSI calls of a program that asks for it take paths past
// the classic limit of 260 characters: Windows 10 and later where the setting is on.
bool LongPathsEnabled()
{
    using AreLongPathsEnabled = BOOLEAN(WINAPI*)();
    auto enabled = reinterpret_cast<AreLongPathsEnabled>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlAreLongPathsEnabled")));
    return enabled != nullptr && enabled();
}

// A tree made and removed by the wide calls, which take a path of any length: six
// folders of fifty letters below top, and the file f in the deepest.
class DeepTree {
public:
    explicit DeepTree(const std::string& top)
    {
        std::string path = top;
        for (int level = 0; level < 6; ++level) {
            path += "\\" + std::string(50, 'a');
            m_folders.push_back(path);
            CreateDirectoryW(Long(path).c_str(), nullptr);
        }
        m_file = path + "\\f";
        HANDLE file = CreateFileW(Long(m_file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(file);
    }

    ~DeepTree()
    {
        SetFileAttributesW(Long(m_file).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(Long(m_file).c_str());
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            RemoveDirectoryW(Long(*folder).c_str());
    }

    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    const std::string& File() const { return m_file; }
    DWORD FileWord() const { return GetFileAttributesW(Long(m_file).c_str()); }
    // The deepest folder's path from top.
    std::string Below(const std::string& top) const { return m_folders.back().substr(top.size() + 1); }

private:
    static std::wstring Long(const std::string& path) { return L"\\\\?\\" + Wide(path); }

    std::vector<std::string> m_folders;
    std::string m_file;
};

}

// The manifest declares the program long-path aware; Wine 8.0 does not honour it, and its
// ANSI calls refuse a path past 259 characters: then the path fails on its own line and
// nothing is changed.
TEST(DosattribOnWindows, APathOf300CharactersWhereTheSystemTakesIt)
{
    WindowsTempFolder folder;
    std::string top = folder.Folder("top");
    std::string shallow = folder.File("top\\near");
    DeepTree tree(top);
    ASSERT_GE(tree.File().size(), 300u);
    ASSERT_EQ(tree.FileWord(), WordReadAfterWriting(0x20));

    ProgramResult named = Dosattrib(top, { "+h", tree.File() });
    ProgramResult walked = Dosattrib(top, { "+s", "/s" });
    EXPECT_EQ(WordOf(shallow), WordReadAfterWriting(0x24));
    if (LongPathsEnabled()) {
        EXPECT_EQ(named.status, 0u) << named.err;
        EXPECT_EQ(walked.status, 0u) << walked.err;
        EXPECT_EQ(tree.FileWord(), WordReadAfterWriting(0x26));
    } else {
        EXPECT_EQ(named.status, 1u);
        EXPECT_EQ(named.err, "dosattrib: " + tree.File() + ": " + SystemText(ERROR_FILENAME_EXCED_RANGE) + "\n");
        EXPECT_EQ(walked.status, 1u);
        EXPECT_EQ(walked.err, "dosattrib: " + tree.Below(top) + ": " + SystemText(ERROR_FILENAME_EXCED_RANGE) + "\n");
        EXPECT_EQ(tree.FileWord(), WordReadAfterWriting(0x20));
    }
}

// On a console the program's lines show UTF-8 for the run, and the console gets its own
// code page back at the end. Wine's C runtime writes a console program's text through a
// conversion of its own, whatever the console's code page, so there the name is not
// compared.
TEST(DosattribOnWindows, TheConsoleShowsUtf8ForTheRunAndGetsItsCodePageBack)
{
    WindowsTempFolder folder;
    folder.File("caf\xc3\xa9.txt");
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleOutputCP(437));
    SECURITY_ATTRIBUTES inherit { sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);

    EXPECT_EQ(RunProcess(program, {}, folder.Path(), screen, screen), 0u);
    EXPECT_EQ(GetConsoleOutputCP(), 437u);
    std::wstring row(80, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD { 0, 0 }, &read);
    row.resize(row.find_last_not_of(L' ') + 1);
    if (UnderWine())
        EXPECT_TRUE(Utf8(row).starts_with("A    caf")) << Utf8(row);
    else
        EXPECT_EQ(Utf8(row), "A    caf\xc3\xa9.txt");
    CloseHandle(screen);
    FreeConsole();
}
