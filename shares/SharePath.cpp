#include "shares/SharePath.h"

#include <charconv>

namespace {

constexpr std::string_view urlScheme = "smb://";

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool StartsWithUncPrefix(std::string_view argument)
{
    return argument.size() >= 2 && ((argument[0] == '\\' && argument[1] == '\\') || (argument[0] == '/' && argument[1] == '/'));
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hex digits stands for itself.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

std::string PercentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        }
    }
    return encoded;
}

// The names of a path, "." dropped and ".." taking the name before it away, as Windows
// reads a UNC path; the first kept names (the server's, the share's) are never taken.
std::vector<std::string> SplitNames(std::string_view text, bool decode, std::size_t kept)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !(decode ? text[end] == '/' : IsSeparator(text[end])))
            ++end;
        std::string name = decode ? PercentDecoded(text.substr(start, end - start)) : std::string(text.substr(start, end - start));
        if (name == "..") {
            if (names.size() > kept)
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return names;
}

// The part of a URL between "smb://" and the first "/".
std::string_view Authority(std::string_view argument)
{
    std::string_view rest = argument.substr(urlScheme.size());
    return rest.substr(0, rest.find('/'));
}

bool IsUrl(std::string_view argument)
{
    if (argument.size() < urlScheme.size())
        return false;
    for (std::size_t i = 0; i < urlScheme.size(); ++i) {
        char c = argument[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != urlScheme[i])
            return false;
    }
    return true;
}

}

bool SharePath::IsSharePath(std::string_view argument)
{
    return StartsWithUncPrefix(argument) || IsUrl(argument);
}

std::optional<SharePath> SharePath::Parse(const std::string& argument)
{
    SharePath path;
    path.m_shown = argument;
    std::vector<std::string> names;
    if (IsUrl(argument)) {
        std::string_view authority = Authority(argument);
        std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string_view login = authority.substr(0, at);
            if (login.find(':') != std::string_view::npos)
                return std::nullopt;
            std::size_t semicolon = login.find(';');
            if (semicolon != std::string_view::npos) {
                path.m_domain = PercentDecoded(login.substr(0, semicolon));
                login = login.substr(semicolon + 1);
            }
            path.m_user = PercentDecoded(login);
            authority = authority.substr(at + 1);
        }
        // An IPv6 address is written in brackets, as "[::1]:445".
        std::size_t colon = authority.rfind(':');
        if (!authority.empty() && authority.front() == '[' && (colon == std::string_view::npos || colon < authority.rfind(']')))
            colon = std::string_view::npos;
        if (colon != std::string_view::npos) {
            std::string_view digits = authority.substr(colon + 1);
            unsigned port = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
            if (error != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535)
                return std::nullopt;
            path.m_port = static_cast<std::uint16_t>(port);
            authority = authority.substr(0, colon);
        }
        path.m_server = PercentDecoded(authority);
        std::string_view rest = std::string_view(argument).substr(urlScheme.size() + Authority(argument).size());
        names = SplitNames(rest, true, 1);
        path.m_separator = '/';
    } else if (StartsWithUncPrefix(argument)) {
        names = SplitNames(std::string_view(argument).substr(2), false, 2);
        if (!names.empty()) {
            path.m_server = names.front();
            names.erase(names.begin());
        }
        path.m_separator = argument[0];
    } else {
        return std::nullopt;
    }
    if (path.m_server.empty() || names.empty())
        return std::nullopt;
    path.m_share = names.front();
    path.m_names.assign(names.begin() + 1, names.end());
    return path;
}

SharePath SharePath::Child(const std::string& name) const
{
    SharePath child = *this;
    if (m_shown.empty() || !IsSeparator(m_shown.back()))
        child.m_shown += m_separator;
    child.m_shown += name;
    child.m_names.push_back(name);
    return child;
}

SharePath SharePath::Parent() const
{
    SharePath parent = *this;
    if (!parent.m_names.empty())
        parent.m_names.pop_back();
    return parent;
}

std::string SharePath::ServerUrl() const
{
    std::string url(urlScheme);
    if (!m_user.empty()) {
        if (!m_domain.empty())
            url += PercentEncoded(m_domain) + ';';
        url += PercentEncoded(m_user) + '@';
    }
    url += PercentEncoded(m_server);
    if (m_port != 0)
        url += ':' + std::to_string(m_port);
    return url;
}

std::string SharePath::Url() const
{
    std::string url = ShareUrl(m_share);
    for (const std::string& name : m_names)
        url += '/' + PercentEncoded(name);
    return url;
}

std::string SharePath::ShareUrl(const std::string& share) const
{
    return ServerUrl() + '/' + PercentEncoded(share);
}
