#include "dosattrib/AttributeCommand.h"

#include "core/folder_walk.h"
#include "dosattrib/SearchPattern.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win32/Windows.h"

#ifndef _WIN32
#include "dosattrib/ShareFiles.h"
#endif

#include <algorithm>

namespace {

// The working folder is walked by bare names, so that its entries show as a listing of
// it would show them.
const std::string workingFolder;

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

// Where the last part of a path starts.
size_t LastPartAt(std::string_view path)
{
    size_t at = path.size();
    while (at > 0 && !IsSeparator(path[at - 1]))
        --at;
    return at;
}

// The folder of a path's last part, as a walk of it shows its entries' paths: "" for the
// working folder; a root ("/", "C:\\") keeps its separator and any other folder loses it,
// so that the walk's paths show one separator between parts; a drive alone ("C:") is the
// working folder there, which a name joined to it must not turn into its root.
std::string FolderOfLastPart(std::string_view path)
{
    std::string folder(path.substr(0, LastPartAt(path)));
    if (folder.empty())
        return folder;
    if (folder.back() == ':')
        folder += '.';
    else if (folder.size() > 1 && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

// The name of an entry that a walk found: the last part of the path it joined.
std::string_view NameOf(const std::string& path)
{
    size_t cut = path.find_last_of(PathDelim);
    return cut == std::string::npos ? std::string_view(path) : std::string_view(path).substr(cut + 1);
}

}

AttributeCommand::AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err)
    : m_line(line)
    , m_report(out, err)
{
}

AttributeCommand::~AttributeCommand() = default;

bool AttributeCommand::Run()
{
#ifndef _WIN32
    const std::vector<std::string>& files = m_line.Files();
    if (std::any_of(files.begin(), files.end(), ShareFiles::IsSharePath)) {
        m_shares = std::make_unique<ShareFiles>(m_line, m_report);
        if (!m_shares->Prepare())
            return false;
    }
#endif
    if (m_line.Files().empty())
        Walk(workingFolder);
    for (const std::string& path : m_line.Files())
        DoNamed(path);
    return !m_report.Failed();
}

void AttributeCommand::DoNamed(const std::string& path)
{
#ifndef _WIN32
    if (ShareFiles::IsSharePath(path)) {
        m_shares->DoNamed(path);
        return;
    }
#endif
    int error = LookAt(path, [&](const TFoundEntry& entry) {
        if (m_line.Recursive() && entry.CanEnter()) {
            if (m_line.Folders())
                DoEntry(entry);
            Walk(path);
            return;
        }
        DoEntry(entry);
    });
    // A name that holds a wildcard is an entry's first, and a pattern only when it names
    // none (Windows takes no wildcard in a name it looks up).
    DWORD code = static_cast<DWORD>(error);
    bool noSuchName = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME;
    if (error != 0 && !(noSuchName && DoPattern(path)))
        m_report.Fail(path, error);
}

bool AttributeCommand::DoPattern(const std::string& path)
{
    std::string_view name = std::string_view(path).substr(LastPartAt(path));
    if (!SearchPattern::HoldsWildcard(name))
        return false;
    SearchPattern pattern(name);
    if (!Walk(FolderOfLastPart(path), &pattern))
        m_report.NothingMatched(path);
    return true;
}

void AttributeCommand::DoEntry(const TFoundEntry& entry)
{
    if (!m_line.ChangesAttributes()) {
        m_report.Show(entry.Path(), entry.Word());
        return;
    }
    // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
    // takes the bits it can store from the word and leaves the rest to the entry.
    int word = entry.Word() & ~FILE_ATTRIBUTE_NORMAL;
    int changed = m_line.Changed(word);
    if (changed == word)
        return;
#ifdef _WIN32
    // The layer refuses a link unless asked for the link itself, as CreateFile is asked.
    if (m_line.Links())
        changed |= FILE_FLAG_OPEN_REPARSE_POINT;
#endif
    if (int error = entry.Write(changed); error != 0)
        m_report.Fail(entry.Path(), error);
}

bool AttributeCommand::Walk(const std::string& start, const SearchPattern* pattern)
{
    bool met = false;
    TWalkEvents events;
    events.OnEntry = [&](const TFoundEntry& entry) {
        if (pattern != nullptr && !pattern->Matches(NameOf(entry.Path())))
            return;
        // An entry that was listed but could not be examined is neither shown nor changed.
        if (entry.ReadError() != 0) {
            met = true;
            m_report.Fail(entry.Path(), entry.ReadError());
        } else if (!entry.IsFolder() || m_line.Folders()) {
            met = true;
            DoEntry(entry);
        }
    };
    events.OnFailure = [&](const std::string& folder, int error) {
        met = true;
        m_report.Fail(folder, error);
    };
    ::Walk(start, m_line.Recursive(), events);
    return met;
}
