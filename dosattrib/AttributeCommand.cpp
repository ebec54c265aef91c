#include "dosattrib/AttributeCommand.h"

#include "core/folder_walk.h"
#include "platform/rtl/SysUtils.h"

#ifndef _WIN32
#include "dosattrib/ShareFiles.h"
#endif

#include <algorithm>

namespace {

// The working folder is walked by bare names, so that its entries show as a listing of
// it would show them.
const std::string workingFolder;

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
    if (error != 0)
        m_report.Fail(path, error);
}

void AttributeCommand::DoEntry(const TFoundEntry& entry)
{
    if (!m_line.ChangesAttributes()) {
        m_report.Show(entry.Path(), entry.Word());
        return;
    }
    // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
    // takes the bits it can store from the word and leaves the rest to the entry.
    int word = entry.Word() & ~faNormal;
    int changed = m_line.Changed(word);
    if (changed == word)
        return;
    if (int error = entry.Write(changed); error != 0)
        m_report.Fail(entry.Path(), error);
}

void AttributeCommand::Walk(const std::string& start)
{
    TWalkEvents events;
    events.OnEntry = [this](const TFoundEntry& entry) {
        // An entry that was listed but could not be examined is neither shown nor changed.
        if (entry.ReadError() != 0)
            m_report.Fail(entry.Path(), entry.ReadError());
        else if (!entry.IsFolder() || m_line.Folders())
            DoEntry(entry);
    };
    events.OnFailure = [this](const std::string& folder, int error) { m_report.Fail(folder, error); };
    ::Walk(start, m_line.Recursive(), events);
}
