#pragma once

#include <string>
#include <vector>

// What the arguments of one run ask for. A sign ("+H", "-r") is always an attribute, so
// the options are long only; "--" ends them, and every argument after it is a file. On
// Windows attrib's own switches are taken too, in either case: /S, /D, /L and /?, each an
// argument of its own; there a longer argument that starts with "/" is a path, and on
// Linux every one is.
class CommandLine {
public:
    enum class Action {
        Run,
        Help,
        Version,
        UsageError,
    };

    static CommandLine Parse(const std::vector<std::string>& arguments);

    Action WhatToDo() const { return m_action; }
    // The reason for a usage error, without the program's name.
    const std::string& Error() const { return m_error; }

    int SetBits() const { return m_set; }
    int ClearBits() const { return m_clear; }
    bool ChangesAttributes() const { return (m_set | m_clear) != 0; }
    // The word with the asked bits set and cleared.
    int Changed(int word) const { return (word & ~m_clear) | m_set; }
    bool Recursive() const { return m_recursive; }
    bool Folders() const { return m_folders; }
    // A symbolic link is changed itself (/L) rather than refused.
    bool Links() const { return m_links; }
    // The files named, in order; empty means every entry of the working folder.
    const std::vector<std::string>& Files() const { return m_files; }
    // For shares: the user ("[DOMAIN\]NAME") and the authentication file, empty when not given.
    const std::string& User() const { return m_user; }
    const std::string& AuthenticationFile() const { return m_authenticationFile; }

private:
    void TakeSign(const std::string& argument);
    void TakeOption(const std::string& argument);
    void TakeSwitch(const std::string& argument);
    void Fail(std::string error);

    std::vector<std::string> m_files;
    std::string m_user;
    std::string m_authenticationFile;
    std::string m_error;
    Action m_action { Action::Run };
    int m_set { 0 };
    int m_clear { 0 };
    bool m_recursive { false };
    bool m_folders { false };
    bool m_links { false };
};
