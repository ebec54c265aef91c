#include "dosattrib/AttributeCommand.h"

#include "core/file_access.h"
#include "dosattrib/AttributeLetters.h"
#include "dosattrib/EscapedName.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The working folder is walked by bare names, so that its entries show as a listing of
// it would show them.
const std::string workingFolder;

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == PathDelim)
        return folder + name;
    return folder + PathDelim + name;
}

bool IsFolder(DWORD word)
{
    return (word & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A link to a folder reads as a folder that is also a reparse point; it is never entered.
bool CanEnter(DWORD word)
{
    return IsFolder(word) && (word & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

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
    DWORD word = GetFileAttributesA(path.c_str());
    if (word == INVALID_FILE_ATTRIBUTES) {
        Fail(path, GetLastError());
        return;
    }
    if (m_line.Recursive() && CanEnter(word)) {
        if (m_line.Folders())
            DoEntry(path, word);
        Walk(path);
        return;
    }
    DoEntry(path, word);
}

void AttributeCommand::DoEntry(const std::string& path, DWORD word)
{
    if (!m_line.ChangesAttributes()) {
        m_out << AttributeLetters(word) << ' ' << EscapedName(path) << '\n';
        return;
    }
    // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
    // takes the bits it can store from the word and leaves the rest to the entry.
    DWORD changed = ((word & ~FILE_ATTRIBUTE_NORMAL) & ~m_line.ClearBits()) | m_line.SetBits();
    int error = WriteAttributeWord(path, static_cast<int>(changed));
    if (error != 0)
        Fail(path, static_cast<DWORD>(error));
}

// Each folder's entries are read whole and its search closed before any of them is
// done, so that the depth of a tree never costs an open folder per level; the
// sub-folders are then walked in the order they were listed.
void AttributeCommand::Walk(const std::string& start)
{
    std::vector<std::string> pending { start };
    while (!pending.empty()) {
        std::string folder = std::move(pending.back());
        pending.pop_back();
        std::vector<std::string> below;
        for (const Entry& entry : ReadFolder(folder)) {
            std::string path = Join(folder, entry.name);
            if (!IsFolder(entry.word) || m_line.Folders())
                DoEntry(path, entry.word);
            if (m_line.Recursive() && CanEnter(entry.word))
                below.push_back(std::move(path));
        }
        std::move(below.rbegin(), below.rend(), std::back_inserter(pending));
    }
}

std::vector<AttributeCommand::Entry> AttributeCommand::ReadFolder(const std::string& folder)
{
    std::vector<Entry> entries;
    std::string shownFolder = folder.empty() ? std::string(".") : folder;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Join(folder, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        Fail(shownFolder, GetLastError());
        return entries;
    }
    std::unique_ptr<void, BOOL (*)(HANDLE)> closer(search, FindClose);
    do {
        // The name is compared as text, whether the record holds it as a string or as
        // the platform's fixed array of characters.
        std::string name = std::move(data.cFileName);
        if (name != "." && name != "..")
            entries.push_back({ std::move(name), data.dwFileAttributes });
    } while (FindNextFileA(search, &data));
    DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        Fail(shownFolder, error);
    return entries;
}

void AttributeCommand::Fail(const std::string& path, DWORD error)
{
    m_failed = true;
    // The listing so far goes out first, so that a reader of both streams on one
    // terminal sees the failure where it happened.
    m_out.flush();
    m_err << "dosattrib: " << EscapedName(path) << ": " << SysErrorMessage(error) << '\n';
}
