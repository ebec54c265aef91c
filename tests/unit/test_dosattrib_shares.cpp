#include "attributes/SambaRecord.h"
#include "platform/rtl/SysUtils.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SambaSession.h"
#include "tests/support/StoredAttribute.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

// dosattrib on the shares of a Samba server of the tests' own (tools/smbd-session.sh, the
// CTest fixture "smbd"), run as a process in the server's network namespace: what it writes
// is read on the server's side, from the share folder's user.DOSATTRIB and through smbclient.

namespace {

const SambaSession& Session()
{
    static const SambaSession session(SMBD_SESSION);
    return session;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A path as dosattrib shows it: each backslash doubled.
std::string Escaped(const std::string& path)
{
    std::string shown;
    for (char c : path) {
        shown += c;
        if (c == '\\')
            shown += c;
    }
    return shown;
}

std::string PercentEncoded(const std::string& name)
{
    std::string encoded;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
            encoded += static_cast<char>(c);
        else
            encoded += Format("%%%02X", c);
    }
    return encoded;
}

// The word Samba keeps for the entry at a path in a share's folder, read as the project
// reads it; nothing when it keeps none.
std::optional<std::uint32_t> ServerWord(const std::string& path)
{
    std::optional<std::string> value = StoredValue(path);
    if (!value)
        return std::nullopt;
    std::optional<SambaRecord> record = SambaRecord::Parse(*value);
    if (!record)
        return std::nullopt;
    return record->Word();
}

class Shares : public testing::Test {
protected:
    void SetUp() override
    {
        if (!Session().SkipReason().empty())
            GTEST_SKIP() << Session().SkipReason();
        ASSERT_TRUE(Session().Join()) << "cannot enter the server's network namespace";
        setenv("HOME", Session().Home().c_str(), 1);
        unsetenv("PASSWD");
        unsetenv("KRB5CCNAME");
        setenv("LC_ALL", "C.UTF-8", 1);
        m_case = MakeCaseFolder("plain");
    }

    void TearDown() override
    {
        std::error_code ignored;
        for (const std::string& folder : m_made)
            std::filesystem::remove_all(folder, ignored);
    }

    // A fresh folder in a share, for this case alone; its name inside the share.
    std::string MakeCaseFolder(const std::string& share)
    {
        std::string pattern = Session().ShareFolder(share) + "/case-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return {};
        chmod(pattern.c_str(), 0777);
        m_made.push_back(pattern);
        return pattern.substr(pattern.rfind('/') + 1);
    }

    // The local path of an entry of the case folder, as the server keeps it.
    std::string Local(const std::string& name, const std::string& share = "plain") const
    {
        return Session().ShareFolder(share) + "/" + m_case + (name.empty() ? "" : "/" + name);
    }
    std::string Unc(const std::string& name, const std::string& share = "plain") const
    {
        return "\\\\127.0.0.1\\" + share + "\\" + m_case + (name.empty() ? "" : "\\" + name);
    }
    std::string Slashes(const std::string& name, const std::string& share = "plain") const
    {
        return "//127.0.0.1/" + share + "/" + m_case + (name.empty() ? "" : "/" + name);
    }
    std::string Url(const std::string& name, const std::string& share = "plain") const
    {
        return "smb://127.0.0.1:" + std::to_string(Session().Port()) + "/" + share + "/" + m_case
            + (name.empty() ? "" : "/" + PercentEncoded(name));
    }

    static ProgramResult Dosattrib(const std::vector<std::string>& arguments)
    {
        return RunProgram(DOSATTRIB_PROGRAM, arguments, "/");
    }

    // What smbclient, another client, says of an entry: the attribute word "allinfo" shows.
    std::optional<int> ClientWord(const std::string& name, const std::string& share = "plain") const
    {
        ProgramResult result = Smbclient(share, "allinfo \"" + m_case + "/" + name + "\"");
        for (const std::string& line : Lines(result.out)) {
            std::size_t open = line.find('(');
            if (line.starts_with("attributes:") && open != std::string::npos)
                return std::stoi(line.substr(open + 1), nullptr, 16);
        }
        return std::nullopt;
    }

    static ProgramResult Smbclient(const std::string& share, const std::string& command)
    {
        return RunProgram("/usr/bin/smbclient",
            { "-s", Session().ClientConfiguration(), "//127.0.0.1/" + share, "-A", Session().AuthenticationFile(), "-c",
                command },
            "/");
    }

    std::string m_case;
    std::vector<std::string> m_made;
};

constexpr std::uint32_t rashBits = 0x27;

}

TEST_F(Shares, EachSignOnAFileAndAFolder)
{
    struct Case {
        const char* sign;
        const char* stored;
        std::uint32_t after;
    };
    const Case fileCases[] = {
        { "+r", "0x20", 0x21 },
        { "+a", "0x0", 0x20 },
        { "+s", "0x20", 0x24 },
        { "+h", "0x20", 0x22 },
        { "-r", "0x27", 0x26 },
        { "-a", "0x27", 0x07 },
        { "-s", "0x27", 0x23 },
        { "-h", "0x27", 0x25 },
    };
    const Case folderCases[] = {
        { "+r", "0x10", 0x11 },
        { "+a", "0x10", 0x30 },
        { "+s", "0x10", 0x14 },
        { "+h", "0x10", 0x12 },
        { "-r", "0x37", 0x36 },
        { "-a", "0x37", 0x17 },
        { "-s", "0x37", 0x33 },
        { "-h", "0x37", 0x35 },
    };
    int n = 0;
    for (bool folder : { false, true }) {
        for (const Case& c : folder ? folderCases : fileCases) {
            std::string name = (folder ? "folder" : "file") + std::to_string(n++);
            SCOPED_TRACE(name + " " + c.sign);
            if (folder)
                mkdir(Local(name).c_str(), 0777);
            else
                TempFolder::Touch(Local(name), 0666);
            Store(Local(name), c.stored);
            ProgramResult result = Dosattrib({ c.sign, Unc(name) });
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.out + result.err, "");
            ASSERT_TRUE(ServerWord(Local(name)));
            EXPECT_EQ(*ServerWord(Local(name)) & rashBits, c.after & rashBits);
            EXPECT_EQ(ClientWord(name).value_or(-1) & 0x37, static_cast<int>(c.after & 0x37));
        }
    }
}

TEST_F(Shares, ASignThatChangesNothingWritesNothing)
{
    // A word the signs leave as it is is not written: the bare form, which Samba would
    // rewrite as its own record, stays as it was.
    TempFolder::Touch(Local("same"), 0666);
    Store(Local("same"), "0x22");
    ProgramResult result = Dosattrib({ "+h", "-s", "-r", Slashes("same") });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(StoredValue(Local("same")), "0x22");
}

TEST_F(Shares, ListsWhatAnotherClientWroteInEachPathForm)
{
    const std::string names[] = { "plain.txt", "with space.txt", "caf\xc3\xa9 \xc3\xbc.txt", "100%.txt", "a%41b",
        "at@hash#x" };
    for (const std::string& name : names) {
        TempFolder::Touch(Local(name), 0666);
        ProgramResult set = Smbclient("plain", "setmode \"" + m_case + "/" + name + "\" +hs");
        ASSERT_EQ(set.status, 0) << set.out << set.err;
    }
    std::vector<std::string> walked;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const std::string& path : { Unc(name), Slashes(name), Url(name) }) {
            ProgramResult result = Dosattrib({ path });
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.out, " SH  " + Escaped(path) + "\n");
        }
        walked.push_back(" SH  " + Url("") + "/" + name);
    }
    // Below a URL the names are shown as they are, not encoded.
    ProgramResult walk = Dosattrib({ "--recursive", Url("") });
    EXPECT_EQ(walk.status, 0) << walk.err;
    EXPECT_EQ(Sorted(Lines(walk.out)), Sorted(walked));
}

TEST_F(Shares, ReadOnlyOnAFileAndAFolderAsSambaAndSmbclientSeeIt)
{
    TempFolder::Touch(Local("f"), 0666);
    mkdir(Local("d").c_str(), 0777);
    EXPECT_EQ(Dosattrib({ "+r", Unc("f"), Unc("d") }).status, 0);
    EXPECT_EQ(ServerWord(Local("f")).value_or(0) & rashBits, 0x01u);
    EXPECT_EQ(ServerWord(Local("d")).value_or(0) & (rashBits | 0x10), 0x11u);
    EXPECT_EQ(ClientWord("f").value_or(0) & 0x1, 0x1);
    ProgramResult listing = Dosattrib({ Slashes("f"), Slashes("d") });
    EXPECT_EQ(listing.out, "   R " + Slashes("f") + "\n   R " + Slashes("d") + "\n");
    EXPECT_EQ(Dosattrib({ "-r", Unc("f"), Unc("d") }).status, 0);
    EXPECT_EQ(ServerWord(Local("f")).value_or(1) & 0x1, 0u);
    EXPECT_EQ(ServerWord(Local("d")).value_or(1) & 0x1, 0u);
}

TEST_F(Shares, ListsAFolderOfTenThousandEntries)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 10000; ++i) {
        std::string name = Format("entry-%05d", i);
        TempFolder::Touch(Local(name), 0666);
        const char* stored = i % 7 == 0 ? "0x22" : i % 11 == 0 ? "0x21"
                                                               : "0x20";
        Store(Local(name), stored);
        std::string letters = i % 7 == 0 ? "A H " : i % 11 == 0 ? "A  R"
                                                                : "A   ";
        expected.push_back(letters + " " + Slashes(name));
    }
    ProgramResult result = Dosattrib({ "--recursive", Slashes("") });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Sorted(Lines(result.out)), Sorted(expected));
}

TEST_F(Shares, AWalkNeverEntersALinkAJunctionOrAFolderTwice)
{
    m_case = MakeCaseFolder("dfs");
    mkdir(Local("a", "dfs").c_str(), 0777);
    mkdir(Local("a/b", "dfs").c_str(), 0777);
    TempFolder::Touch(Local("a/f1", "dfs"), 0666);
    TempFolder::Touch(Local("a/b/f2", "dfs"), 0666);
    // The server follows its own links: "up" shows as the folder above, "same" as b.
    ASSERT_EQ(symlink("..", Local("a/up", "dfs").c_str()), 0);
    ASSERT_EQ(symlink("b", Local("a/same", "dfs").c_str()), 0);
    // A DFS link, which the server shows as a reparse point, to a folder of another share.
    std::string outside = MakeCaseFolder("plain");
    std::string sentinel = Session().ShareFolder("plain") + "/" + outside + "/sentinel";
    TempFolder::Touch(sentinel, 0666);
    Store(sentinel, "0x20");
    ASSERT_EQ(symlink(("msdfs:127.0.0.1\\plain\\" + outside).c_str(), Local("junction", "dfs").c_str()), 0);

    ProgramResult listing = Dosattrib({ "--recursive", "--folders", Slashes("", "dfs") });
    EXPECT_EQ(listing.status, 0) << listing.err;
    std::vector<std::string> paths;
    for (const std::string& line : Lines(listing.out))
        paths.push_back(line.substr(5));
    std::string top = Slashes("", "dfs");
    EXPECT_EQ(Sorted(paths),
        Sorted({ top, top + "/a", top + "/a/b", top + "/a/f1", top + "/a/b/f2", top + "/a/up", top + "/a/same",
            top + "/junction" }));

    ProgramResult hide = Dosattrib({ "--recursive", "+h", Slashes("", "dfs") });
    EXPECT_EQ(hide.status, 0) << hide.err;
    EXPECT_EQ(ServerWord(Local("a/b/f2", "dfs")).value_or(0) & 0x2, 0x2u);
    EXPECT_EQ(StoredValue(sentinel), "0x20");

    // A junction is never written through, as a local link is not.
    ProgramResult folders = Dosattrib({ "--recursive", "--folders", "+s", Slashes("", "dfs") });
    EXPECT_EQ(folders.status, 1);
    EXPECT_EQ(folders.err, "dosattrib: " + top + "/junction: Access is denied.\n");
    EXPECT_EQ(StoredValue(sentinel), "0x20");
}

TEST_F(Shares, CredentialsAndAWrongPassword)
{
    const std::string password = Session().Password();
    std::string share = "//127.0.0.1/private";
    struct Case {
        std::vector<std::string> arguments;
        const char* passwd;
        int status;
        std::string err;
    };
    std::string loose = Session().Folder() + "/loose-auth";
    std::filesystem::copy_file(Session().AuthenticationFile(), loose, std::filesystem::copy_options::overwrite_existing);
    chmod(loose.c_str(), 0644);
    const Case cases[] = {
        { { "--user=nobody", share }, "wrong", 1, "dosattrib: " + share + ": The user name or password is incorrect.\n" },
        { { "--user=WORKGROUP\\nobody", share }, "wrong", 1,
            "dosattrib: " + share + ": The user name or password is incorrect.\n" },
        { { "--user=nobody", share }, password.c_str(), 0, "" },
        { { "--authentication-file=" + Session().AuthenticationFile(), share }, nullptr, 0, "" },
        { { "--authentication-file=" + loose, share }, nullptr, 1,
            "dosattrib: " + loose + ": the authentication file may be read by others than its owner (chmod 600 it)\n" },
        // A guest may not enter the private share.
        { { share }, nullptr, 1, "dosattrib: " + share + ": Access is denied.\n" },
        { { "smb://nobody@127.0.0.1/private" }, password.c_str(), 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        if (c.passwd != nullptr)
            setenv("PASSWD", c.passwd, 1);
        else
            unsetenv("PASSWD");
        ProgramResult result = Dosattrib(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out.find(password), std::string::npos);
    }

    // A password on the command line is refused before anything is done, and not repeated.
    unsetenv("PASSWD");
    for (const std::string& argument : { "--user=nobody%" + password, "smb://nobody:" + password + "@127.0.0.1/private" }) {
        ProgramResult result = Dosattrib({ argument, share });
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.find(password), std::string::npos);
    }
}

// With no password given, it is asked on the terminal, whose echo is off meanwhile.
TEST_F(Shares, AsksForThePasswordOnTheTerminalWithoutEcho)
{
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(DOSATTRIB_PROGRAM, DOSATTRIB_PROGRAM, "--user=nobody", "//127.0.0.1/private", nullptr);
        _exit(127);
    }
    std::string seen;
    auto readUntil = [&](const std::string& text) {
        char buffer[4096];
        while (seen.find(text) == std::string::npos) {
            pollfd fd { terminal, POLLIN, 0 };
            if (poll(&fd, 1, 10000) <= 0)
                return false;
            ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            seen.append(buffer, static_cast<size_t>(n));
        }
        return true;
    };
    ASSERT_TRUE(readUntil("Password for nobody on 127.0.0.1: ")) << seen;
    std::string answer = Session().Password() + "\n";
    ASSERT_EQ(write(terminal, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    EXPECT_TRUE(readUntil("//127.0.0.1/private")) << seen;
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    EXPECT_EQ(seen.find(Session().Password()), std::string::npos) << seen;
}

TEST_F(Shares, AShareThatRefusesWrites)
{
    m_case = MakeCaseFolder("readonly");
    TempFolder::Touch(Local("f", "readonly"), 0666);
    Store(Local("f", "readonly"), "0x20");
    ProgramResult write = Dosattrib({ "+h", Unc("f", "readonly") });
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err, "dosattrib: " + Escaped(Unc("f", "readonly")) + ": Access is denied.\n");
    EXPECT_EQ(StoredValue(Local("f", "readonly")), "0x20");
    ProgramResult listing = Dosattrib({ Unc("f", "readonly") });
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.out, "A    " + Escaped(Unc("f", "readonly")) + "\n");
}

TEST_F(Shares, PathsThatNameNoEntry)
{
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        { Slashes("missing"), "The system cannot find the file specified." },
        { "//127.0.0.1/nosuchshare/x", "The network name cannot be found." },
        { "smb://127.0.0.1:1/plain/x", "The network path was not found." },
        { "//127.0.0.1", "The filename, directory name, or volume label syntax is incorrect." },
    };
    for (const Case& c : cases) {
        ProgramResult result = Dosattrib({ "+h", c.path });
        EXPECT_EQ(result.status, 1) << c.path;
        EXPECT_EQ(result.err, "dosattrib: " + c.path + ": " + c.message + "\n");
    }
}

namespace {

// A server of its own, stopped in the middle of a walk: killed (the connection drops) or
// frozen (it no longer answers, and the client's timeout ends the wait).
void StopMidWalk(int signal, std::chrono::seconds within)
{
    TempFolder base;
    std::string folder = base.PathOf("session");
    ASSERT_TRUE(SambaSession::Start(folder));
    SambaSession session(folder);
    if (!session.SkipReason().empty())
        GTEST_SKIP() << session.SkipReason();
    constexpr int folders = 200;
    for (int i = 0; i < folders; ++i) {
        std::string sub = session.ShareFolder("plain") + Format("/d%03d", i);
        mkdir(sub.c_str(), 0777);
        for (int j = 0; j < 20; ++j)
            TempFolder::Touch(sub + Format("/f%02d", j), 0666);
    }
    int outPipe[2];
    int errPipe[2];
    ASSERT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    auto started = std::chrono::steady_clock::now();
    ChildSetup setup;
    setup.out = outPipe[1];
    setup.err = errPipe[1];
    pid_t child = StartChild(setup, [&] {
        if (!session.Join())
            return childSetupFailed;
        setenv("HOME", session.Home().c_str(), 1);
        execl(DOSATTRIB_PROGRAM, DOSATTRIB_PROGRAM, "--recursive", "//127.0.0.1/plain", nullptr);
        return 127;
    });
    close(outPipe[1]);
    close(errPipe[1]);
    pid_t server = std::stoi(session.ServerPid());
    std::string out;
    std::string err;
    bool stopped = false;
    pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
    std::string* sinks[2] = { &out, &err };
    for (int open = 2; open > 0;) {
        if (poll(fds, 2, 1000) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[65536];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
        // Once the walk is under way, the server and every process of its session stop.
        if (!stopped && std::count(out.begin(), out.end(), '\n') >= 40) {
            kill(-server, signal);
            stopped = true;
        }
        if (std::chrono::steady_clock::now() - started > within + std::chrono::seconds(30)) {
            kill(child, SIGKILL);
            break;
        }
    }
    int status = WaitChild(child);
    auto took = std::chrono::steady_clock::now() - started;
    if (signal == SIGSTOP)
        kill(-server, SIGCONT);
    SambaSession::Stop(folder);
    ASSERT_TRUE(stopped) << out << err;
    EXPECT_EQ(status, 1);
    EXPECT_LT(took, within) << err;
    EXPECT_LT(std::count(out.begin(), out.end(), '\n'), folders * 21);
    std::vector<std::string> failures = Lines(err);
    ASSERT_FALSE(failures.empty());
    for (const std::string& line : failures) {
        bool network = line.ends_with(": The specified network name is no longer available.")
            || line.ends_with(": The network path was not found.")
            || line.ends_with(": The semaphore timeout period has expired.");
        EXPECT_TRUE(network) << line;
    }
}

}

TEST(SharesGoingAway, AServerKilledMidWalkEndsTheRunWithAFailure)
{
    StopMidWalk(SIGKILL, std::chrono::seconds(10));
}

// The client waits for each answer as long as its timeout (ShareClient::timeoutMilliseconds,
// 10 s); the call that meets the silence asks up to three times (its path, its listing
// and the listing's end), and that server is asked nothing more.
TEST(SharesGoingAway, AServerThatStopsAnsweringEndsTheRunAfterTheTimeout)
{
    StopMidWalk(SIGSTOP, std::chrono::seconds(3 * 10 + 8));
}
