#include "dosattrib/CommandLine.h"

#include "dosattrib/AttributeLetters.h"
#include "dosattrib/EscapedName.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// On Windows the system's own logon reaches a share, so the options for one are Linux's.
#ifdef _WIN32
constexpr std::array<std::string_view, 4> optionNames { "recursive", "folders", "help", "version" };
#else
constexpr std::array<std::string_view, 6> optionNames { "recursive", "folders", "help", "version", "user",
    "authentication-file" };
#endif

bool TakesValue(std::string_view option)
{
    return option == "user" || option == "authentication-file";
}

// An smb:// URL that carries a password, as "smb://user:secret@server/share".
bool HasPassword(std::string_view argument)
{
    if (argument.size() < 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (std::tolower(static_cast<unsigned char>(argument[i])) != "smb://"[i])
            return false;
    }
    std::string_view authority = argument.substr(6, argument.find('/', 6) - 6);
    std::size_t at = authority.rfind('@');
    return at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos;
}

// Said without the argument itself, which holds the password.
constexpr const char* passwordRefused = "a password is never taken from the command line: give it in "
                                        "--authentication-file=FILE or in PASSWD, or type it when asked";

#ifdef _WIN32
constexpr bool slashSwitches = true;
#else
constexpr bool slashSwitches = false;
#endif

}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        bool isSwitch = slashSwitches && !optionsEnded && argument.size() == 2 && argument[0] == '/';
        if (isSwitch)
            line.TakeSwitch(argument);
        else if (optionsEnded || argument.size() < 2 || (argument[0] != '-' && argument[0] != '+'))
            line.m_files.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (argument.starts_with("--"))
            line.TakeOption(argument);
        else
            line.TakeSign(argument);
        // --help, /? and --version win over any later argument, as in GNU programs; a
        // usage error already found stands.
        if (line.m_action != Action::Run)
            break;
    }
    for (const std::string& file : line.m_files) {
        if (line.m_action == Action::Run && HasPassword(file))
            line.Fail(passwordRefused);
    }
    if (line.m_action == Action::Run && (line.m_set & line.m_clear) != 0) {
        for (const AttributeLetter& letter : attributeLetters) {
            if (line.m_set & line.m_clear & letter.bit) {
                line.Fail(std::string("cannot both set and clear ") + letter.letter);
                break;
            }
        }
    }
    return line;
}

void CommandLine::TakeSign(const std::string& argument)
{
    if (argument.size() == 2) {
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
        for (const AttributeLetter& letter : attributeLetters) {
            if (letter.letter == upper) {
                (argument[0] == '+' ? m_set : m_clear) |= letter.bit;
                return;
            }
        }
    }
    Fail("invalid attribute '" + EscapedName(argument) + "': a sign takes one of the letters R, A, S, H");
}

void CommandLine::TakeOption(const std::string& argument)
{
    std::string_view name = std::string_view(argument).substr(2);
    size_t equals = name.find('=');
    std::string_view bare = name.substr(0, equals);
    // A long option may be shortened to any prefix that names only one option.
    std::string_view found;
    int matches = 0;
    for (std::string_view option : optionNames) {
        if (option == bare) {
            found = option;
            matches = 1;
            break;
        }
        if (!bare.empty() && option.starts_with(bare)) {
            found = option;
            ++matches;
        }
    }
    if (matches == 0) {
        Fail("unrecognized option '" + EscapedName(argument) + "'");
        return;
    }
    if (matches > 1) {
        Fail("option '" + EscapedName(argument) + "' is ambiguous");
        return;
    }
    if (TakesValue(found)) {
        if (equals == std::string_view::npos || equals + 1 == name.size()) {
            Fail("option '--" + std::string(found) + "' requires an argument");
            return;
        }
        std::string value(name.substr(equals + 1));
        if (found == "user") {
            // smbclient's "NAME%PASSWORD": the password would be on the command line.
            if (value.find('%') != std::string::npos) {
                Fail(passwordRefused);
                return;
            }
            m_user = std::move(value);
        } else {
            m_authenticationFile = std::move(value);
        }
        return;
    }
    if (equals != std::string_view::npos) {
        Fail("option '--" + std::string(found) + "' doesn't allow an argument");
        return;
    }
    if (found == "recursive")
        m_recursive = true;
    else if (found == "folders")
        m_folders = true;
    else if (found == "help")
        m_action = Action::Help;
    else
        m_action = Action::Version;
}

void CommandLine::TakeSwitch(const std::string& argument)
{
    switch (std::toupper(static_cast<unsigned char>(argument[1]))) {
    case 'S':
        m_recursive = true;
        break;
    case 'D':
        m_folders = true;
        break;
    case 'L':
        m_links = true;
        break;
    case '?':
        m_action = Action::Help;
        break;
    default:
        Fail("invalid switch '" + EscapedName(argument) + "'");
        break;
    }
}

void CommandLine::Fail(std::string error)
{
    m_action = Action::UsageError;
    m_error = std::move(error);
}
