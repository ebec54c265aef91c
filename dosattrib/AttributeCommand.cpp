#include "dosattrib/AttributeCommand.h"

#include "core/file_access.h"
#include "core/folder_walk.h"
#include "dosattrib/AttributeLetters.h"
#include "dosattrib/EscapedName.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The working folder is walked by bare names, so that its entries show as a listing of
// it would show them.
const std::string workingFolder;

}

AttributeCommand::AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err)
    : m_line(line)
    , m_out(out)
    , m_err(err)
{
}

bool AttributeCommand::Run()
{
    if (m_line.Files().empty())
        Walk(workingFolder);
    for (const std::string& path : m_line.Files())
        DoNamed(path);
    return !m_failed;
}

void AttributeCommand::DoNamed(const std::string& path)
{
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
        Fail(path, error);
}

void AttributeCommand::DoEntry(const TFoundEntry& entry)
{
    if (!m_line.ChangesAttributes()) {
        m_out << AttributeLetters(entry.Word()) << ' ' << EscapedName(entry.Path()) << '\n';
        return;
    }
    // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
    // takes the bits it can store from the word and leaves the rest to the entry.
    int word = entry.Word() & ~faNormal;
    int changed = (word & ~m_line.ClearBits()) | m_line.SetBits();
    if (changed == word)
        return;
    if (int error = entry.Write(changed); error != 0)
        Fail(entry.Path(), error);
}

void AttributeCommand::Walk(const std::string& start)
{
    TWalkEvents events;
    events.OnEntry = [this](const TFoundEntry& entry) {
        // An entry that was listed but could not be examined is neither shown nor changed.
        if (entry.ReadError() != 0)
            Fail(entry.Path(), entry.ReadError());
        else if (!entry.IsFolder() || m_line.Folders())
            DoEntry(entry);
    };
    events.OnFailure = [this](const std::string& folder, int error) { Fail(folder, error); };
    ::Walk(start, m_line.Recursive(), events);
}

void AttributeCommand::Fail(const std::string& path, int error)
{
    m_failed = true;
    // The listing so far goes out first, so that a reader of both streams on one
    // terminal sees the failure where it happened.
    m_out.flush();
    m_err << "dosattrib: " << EscapedName(path) << ": " << ErrorText(error) << '\n';
}
