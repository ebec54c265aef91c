#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path on a share, as a command line names it: "\\server\share\dir\file" or
// "//server/share/dir/file" (either separator after the two leading ones), or the URL
// "smb://[domain;][user@]server[:port]/share/dir/file" with its parts percent-encoded.
// It keeps the text it was given, to show it and the paths below it in the same form.
class SharePath {
public:
    // True when the argument is written as a share's path rather than a local one.
    static bool IsSharePath(std::string_view argument);
    // The path, or nothing when it names no share ("//server" alone, an empty name) or
    // when the URL carries a password, which is never taken from a command line.
    static std::optional<SharePath> Parse(const std::string& argument);

    // The path as it is shown: the argument, and below it each name after the form's
    // own separator.
    const std::string& Shown() const { return m_shown; }
    const std::string& Server() const { return m_server; }
    std::uint16_t Port() const { return m_port; }
    const std::string& Share() const { return m_share; }
    // The user and domain the URL names, empty when it names none.
    const std::string& User() const { return m_user; }
    const std::string& Domain() const { return m_domain; }
    bool IsShareRoot() const { return m_names.empty(); }
    // The last name, for a path below the share's root.
    const std::string& Leaf() const { return m_names.back(); }

    // The path of an entry of this folder, shown after this path.
    SharePath Child(const std::string& name) const;
    // The folder that holds this path (the share's root holds itself).
    SharePath Parent() const;
    // The URL of this path for the client library: every byte outside letters, digits and
    // "-._~" percent-encoded, so that no name can be read as a separator, an option
    // ("?") or an escape ("%").
    std::string Url() const;
    // The URL of another share of the same server, as the same user.
    std::string ShareUrl(const std::string& share) const;

private:
    std::string ServerUrl() const;

    std::string m_shown;
    std::string m_server;
    std::string m_share;
    std::string m_user;
    std::string m_domain;
    std::vector<std::string> m_names;
    std::uint16_t m_port { 0 };
    char m_separator { '/' };
};
