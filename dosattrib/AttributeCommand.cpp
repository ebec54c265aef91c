#include "dosattrib/AttributeCommand.h"

#include "core/folder_walk.h"
#include "dosattrib/SearchPattern.h"
#include "platform/win32/Windows.h"

#ifndef _WIN32
#include "dosattrib/ShareFiles.h"
#endif

#include <algorithm>
#include <new>

namespace {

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

}

AttributeCommand::AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err)
    : m_line(line)
    , m_report(out, err)
{
    m_options.recursive = m_line.Recursive();
    m_options.folders = m_line.Folders();
    m_options.setBits = m_line.SetBits();
    m_options.clearBits = m_line.ClearBits();
#ifdef _WIN32
    // The layer refuses a link unless asked for the link itself, as CreateFile is asked.
    if (m_line.Links())
        m_options.writeFlags = FILE_FLAG_OPEN_REPARSE_POINT;
#endif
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
    // No file named: the working folder is walked by bare names, so that its entries show
    // as a listing of it would show them.
    if (m_line.Files().empty())
        Do(std::string(), TFolderWalk::TStart::Folder, m_options);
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
    Do(path, TFolderWalk::TStart::Named, m_options);
}

bool AttributeCommand::DoPattern(const std::string& path)
{
    std::string_view name = std::string_view(path).substr(LastPartAt(path));
    if (!SearchPattern::HoldsWildcard(name))
        return false;
    const SearchPattern pattern(name);
    TWalkOptions options = m_options;
    options.matches = [&pattern](std::string_view entry) { return pattern.Matches(entry); };
    if (!Do(FolderOfLastPart(path), TFolderWalk::TStart::Folder, options))
        m_report.NothingMatched(path);
    return true;
}

bool AttributeCommand::Do(const std::string& path, TFolderWalk::TStart start, const TWalkOptions& options)
{
    bool met = false;
    // Memory that runs out ends the walk of that file, once its own memory is given back.
    try {
        TFolderWalk walk(path, options, start);
        while (const TWalkEntry* entry = walk.Read()) {
            met = true;
            switch (entry->Kind()) {
            case TWalkEntry::TKind::File:
            case TWalkEntry::TKind::Folder:
                // The walk has changed the entry already; a listing shows it.
                if (!m_line.ChangesAttributes())
                    m_report.Show(entry->Path(), entry->Word());
                break;
            case TWalkEntry::TKind::NotFound:
                // A name that holds a wildcard is an entry's first, and a pattern only when
                // it names none (Windows takes no wildcard in a name it looks up).
                if (!DoPattern(path))
                    m_report.Fail(path, entry->Error());
                break;
            case TWalkEntry::TKind::Failure:
                m_report.Fail(entry->Path(), entry->Error());
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        met = true;
        m_report.Fail(path.empty() ? std::string(".") : path, ERROR_NOT_ENOUGH_MEMORY);
    }
    return met;
}
