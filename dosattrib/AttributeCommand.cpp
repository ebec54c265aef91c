#include "dosattrib/AttributeCommand.h"

#include "core/file_access.h"
#include "core/folder_walk.h"
#include "dosattrib/AttributeLetters.h"
#include "dosattrib/EscapedName.h"
#include "platform/win32/Windows.h"

#include <memory>
#include <new>

AttributeCommand::AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err)
    : m_line(line)
    , m_out(out)
    , m_err(err)
{
}

bool AttributeCommand::Run()
{
    TWalkOptions options;
    options.recursive = m_line.Recursive();
    options.folders = m_line.Folders();
    options.setBits = m_line.SetBits();
    options.clearBits = m_line.ClearBits();
    // No file named: the working folder is walked by bare names, so that its entries show
    // as a listing of it would show them.
    if (m_line.Files().empty())
        Do(options, nullptr);
    for (const std::string& path : m_line.Files())
        Do(options, &path);
    return !m_failed;
}

void AttributeCommand::Do(const TWalkOptions& options, const std::string* path)
{
    // Memory that runs out ends the walk of that file, once its own memory is given back.
    try {
        std::unique_ptr<TFolderWalk> walk
            = path != nullptr ? std::make_unique<TFolderWalk>(*path, options) : std::make_unique<TFolderWalk>(options);
        Do(*walk);
    } catch (const std::bad_alloc&) {
        Fail(path != nullptr ? *path : ".", ERROR_NOT_ENOUGH_MEMORY);
    }
}

void AttributeCommand::Do(TFolderWalk& walk)
{
    while (const TWalkEntry* entry = walk.Read()) {
        switch (entry->Kind()) {
        case TWalkEntry::TKind::File:
        case TWalkEntry::TKind::Folder:
            // The walk has changed the entry already; a listing shows it.
            if (!m_line.ChangesAttributes())
                m_out << AttributeLetters(entry->Word()) << ' ' << EscapedName(entry->Path()) << '\n';
            break;
        case TWalkEntry::TKind::Failure:
            Fail(entry->Path(), entry->Error());
            break;
        }
    }
}

void AttributeCommand::Fail(const std::string& path, int error)
{
    m_failed = true;
    // The listing so far goes out first, so that a reader of both streams on one
    // terminal sees the failure where it happened.
    m_out.flush();
    m_err << "dosattrib: " << EscapedName(path) << ": " << ErrorText(error) << '\n';
}
