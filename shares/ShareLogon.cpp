#include "shares/ShareLogon.h"

#include "platform/win32/posix/ErrorTable.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Wipes text in a way the compiler may not leave out.
void Wipe(std::string& text)
{
    explicit_bzero(text.data(), text.size());
    text.clear();
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    }
    return true;
}

// A ticket cache the user has: the one KRB5CCNAME names, or the default file cache.
bool HasTicketCache()
{
    const char* named = std::getenv("KRB5CCNAME");
    if (named != nullptr && *named != '\0') {
        std::string_view name(named);
        if (name.starts_with("FILE:"))
            name.remove_prefix(5);
        else if (name.find(':') != std::string_view::npos)
            return true;
        struct stat st { };
        return stat(std::string(name).c_str(), &st) == 0;
    }
    std::string cache = "/tmp/krb5cc_" + std::to_string(getuid());
    struct stat st { };
    return stat(cache.c_str(), &st) == 0 && st.st_uid == getuid();
}

std::string LoginName()
{
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_name : "";
}

// The terminal's modes while a password is typed, given back if a signal ends the run.
int terminalFd { -1 };
termios savedModes {};

void RestoreTerminalAndRaise(int signal)
{
    tcsetattr(terminalFd, TCSAFLUSH, &savedModes);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Asks for a password on the terminal with echo off; empty when there is no terminal.
std::string AskPassword(const std::string& prompt)
{
    std::string password;
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return password;
    termios modes {};
    if (tcgetattr(fd, &modes) != 0) {
        close(fd);
        return password;
    }
    terminalFd = fd;
    savedModes = modes;
    struct sigaction restore { };
    restore.sa_handler = RestoreTerminalAndRaise;
    struct sigaction oldInt {
    }, oldTerm {}, oldQuit {};
    sigaction(SIGINT, &restore, &oldInt);
    sigaction(SIGTERM, &restore, &oldTerm);
    sigaction(SIGQUIT, &restore, &oldQuit);
    termios quiet = modes;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    tcsetattr(fd, TCSAFLUSH, &quiet);
    ssize_t ignored = write(fd, prompt.data(), prompt.size());
    (void)ignored;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        password += c;
    explicit_bzero(&c, 1);
    tcsetattr(fd, TCSAFLUSH, &modes);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    terminalFd = -1;
    close(fd);
    return password;
}

}

ShareLogon::~ShareLogon()
{
    Wipe(m_password);
}

bool ShareLogon::Load(const std::string& user, const std::string& authenticationFile, std::string& error)
{
    if (!authenticationFile.empty() && !ReadAuthenticationFile(authenticationFile, error))
        return false;
    if (!user.empty())
        SetUser(user);
    if (!m_hasPassword) {
        if (const char* password = std::getenv("PASSWD"); password != nullptr) {
            m_password = password;
            m_hasPassword = true;
        }
    }
    m_kerberos = HasTicketCache();
    // The ticket names its user; the library asks for it by the login name.
    if (m_kerberos && m_user.empty())
        m_user = LoginName();
    return true;
}

const std::string& ShareLogon::Password(const std::string& user, const std::string& server)
{
    if (!m_hasPassword && !m_asked && !m_kerberos && !user.empty()) {
        m_asked = true;
        std::string who = m_domain.empty() ? user : m_domain + "\\" + user;
        m_password = AskPassword("Password for " + who + " on " + server + ": ");
    }
    return m_password;
}

void ShareLogon::SetUser(const std::string& user)
{
    std::size_t separator = user.find_first_of("\\/");
    if (separator == std::string::npos) {
        m_user = user;
        return;
    }
    m_domain = user.substr(0, separator);
    m_user = user.substr(separator + 1);
}

bool ShareLogon::ReadAuthenticationFile(const std::string& path, std::string& error)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = SysErrorMessage(ErrorFromErrno(errno));
        return false;
    }
    struct stat st { };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = "not a regular file";
        return false;
    }
    if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        close(fd);
        error = "the authentication file may be read by others than its owner (chmod 600 it)";
        return false;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    explicit_bzero(buffer, sizeof buffer);
    close(fd);
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view name = Trimmed(line.substr(0, equals));
        std::string_view value = Trimmed(line.substr(equals + 1));
        if (SameWord(name, "username")) {
            SetUser(std::string(value));
        } else if (SameWord(name, "password")) {
            Wipe(m_password);
            m_password = value;
            m_hasPassword = true;
        } else if (SameWord(name, "domain")) {
            m_domain = value;
        }
    }
    Wipe(text);
    return true;
}
