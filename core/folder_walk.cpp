#include "core/folder_walk.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win32/HeldFolder.h"
#include "platform/win32/Windows.h"

namespace {

// A walk holds the folders on its way down, up to a few levels above the one it reads;
// past those it closes them, goes down by a sub-folder's name and back up by "..",
// checked to lead to the folder it came from. Its depth then costs no more descriptors
// than that, and no path is ever handed to the kernel whole.
constexpr std::size_t heldLevels = 32;

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == PathDelim)
        return folder + name;
    return folder + PathDelim + name;
}

std::string Shown(const std::string& folder)
{
    return folder.empty() ? std::string(".") : folder;
}

bool IsFolder(int word)
{
    return (static_cast<DWORD>(word) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder that a walk may enter: a folder that is no link. A link to a folder reads as a
// folder that is also a reparse point.
bool CanEnter(int word)
{
    return IsFolder(word) && (static_cast<DWORD>(word) & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

TWalkEntry::TKind KindOf(int word)
{
    return IsFolder(word) ? TWalkEntry::TKind::Folder : TWalkEntry::TKind::File;
}

int LastError()
{
    return static_cast<int>(GetLastError());
}

}

struct TFolderWalk::TLevel {
    std::string path;
    // INVALID_HANDLE_VALUE while it is closed for the walk of a deeper level.
    HANDLE folder { INVALID_HANDLE_VALUE };
    // The sub-folders to walk, in the order they were listed, and the next one.
    std::vector<std::string> below {};
    std::size_t next { 0 };
};

struct TFolderWalk::TSearch {
    explicit TSearch(HANDLE search)
        : handle(search)
    {
    }
    ~TSearch() { FindCloseIn(handle); }
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    HANDLE handle;
    WIN32_FIND_DATAA data {};
    // data holds the entry that starting the search found, not handed on yet.
    bool pending { true };
};

TFolderWalk::TFolderWalk(const TWalkOptions& options)
    : m_options(options)
    , m_toStart(true)
{
}

TFolderWalk::TFolderWalk(const std::string& path, const TWalkOptions& options)
    : m_options(options)
    , m_start(path)
    , m_named(true)
{
}

TFolderWalk::~TFolderWalk()
{
    m_search.reset();
    CloseAll();
}

const TWalkEntry* TFolderWalk::Read()
{
    if (m_named) {
        m_named = false;
        if (const TWalkEntry* entry = ReadNamed())
            return entry;
    }
    for (;;) {
        const TWalkEntry* entry = nullptr;
        if (m_search != nullptr) {
            entry = ReadEntry();
        } else if (m_toStart) {
            m_toStart = false;
            entry = Start();
        } else if (m_levels.empty()) {
            return nullptr;
        } else {
            entry = Step();
        }
        if (entry != nullptr)
            return entry;
    }
}

const TWalkEntry* TFolderWalk::ReadNamed()
{
    WIN32_FIND_DATAA data;
    HANDLE found = FindFileA(m_start.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE)
        return Failure(m_start, LastError());
    TSearch search(found);
    const int word = static_cast<int>(data.dwFileAttributes);
    if (!m_options.recursive || !CanEnter(word))
        return Done(KindOf(word), m_start, word, found);
    m_toStart = true;
    return m_options.folders ? Done(TWalkEntry::TKind::Folder, m_start, word, found) : nullptr;
}

const TWalkEntry* TFolderWalk::Start()
{
    HANDLE folder = OpenFolderA(m_start.empty() ? "." : m_start.c_str());
    if (folder == INVALID_HANDLE_VALUE)
        return Failure(Shown(m_start), LastError());
    return Push(m_start, folder);
}

const TWalkEntry* TFolderWalk::Push(std::string path, void* folder)
{
    m_levels.push_back({ std::move(path), folder });
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileInA(folder, &data);
    if (search == INVALID_HANDLE_VALUE)
        return Failure(Shown(m_levels.back().path), LastError());
    m_search = std::make_unique<TSearch>(search);
    m_search->data = std::move(data);
    return nullptr;
}

const TWalkEntry* TFolderWalk::ReadEntry()
{
    TLevel& level = m_levels.back();
    for (;;) {
        if (!m_search->pending && !FindNextFileInA(m_search->handle, &m_search->data)) {
            const int error = LastError();
            m_search.reset();
            return error == ERROR_NO_MORE_FILES ? nullptr : Failure(Shown(level.path), error);
        }
        m_search->pending = false;
        // The name is compared as text, whether the record holds it as a string or as the
        // fixed array of characters that Win32's find record has.
        std::string name = std::move(m_search->data.cFileName);
        if (name == "." || name == "..")
            continue;
        const int word = static_cast<int>(m_search->data.dwFileAttributes);
        const int readError = static_cast<int>(GetFoundFileError(m_search->handle));
        std::string path = Join(level.path, name);
        if (m_options.recursive && readError == 0 && CanEnter(word))
            level.below.push_back(std::move(name));
        // An entry that was listed but could not be examined is neither shown nor changed.
        if (readError != 0)
            return Failure(std::move(path), readError);
        if (IsFolder(word) && !m_options.folders)
            continue;
        return Done(KindOf(word), std::move(path), word, m_search->handle);
    }
}

const TWalkEntry* TFolderWalk::Step()
{
    TLevel& level = m_levels.back();
    if (level.next == level.below.size()) {
        HANDLE done = level.folder;
        m_levels.pop_back();
        const TWalkEntry* failure = nullptr;
        if (!m_levels.empty() && m_levels.back().folder == INVALID_HANDLE_VALUE) {
            m_levels.back().folder = OpenParentFolder(done);
            if (m_levels.back().folder == INVALID_HANDLE_VALUE) {
                // The tree was moved while it was walked: the rest of it is out of reach.
                failure = Failure(Shown(m_levels.back().path), LastError());
                m_levels.pop_back();
                CloseAll();
            }
        }
        CloseFolder(done);
        return failure;
    }
    std::string childPath = Join(level.path, level.below[level.next]);
    HANDLE child = OpenSubFolderA(level.folder, level.below[level.next++].c_str());
    if (child == INVALID_HANDLE_VALUE)
        return Failure(std::move(childPath), LastError());
    if (m_levels.size() >= heldLevels) {
        CloseFolder(level.folder);
        level.folder = INVALID_HANDLE_VALUE;
    }
    return Push(std::move(childPath), child);
}

const TWalkEntry* TFolderWalk::Done(TWalkEntry::TKind kind, std::string path, int word, void* search)
{
    if ((m_options.setBits | m_options.clearBits) != 0) {
        // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
        // takes the bits it can store from the word and leaves the rest to the entry.
        const int kept = word & ~static_cast<int>(FILE_ATTRIBUTE_NORMAL);
        const int changed = (kept & ~m_options.clearBits) | m_options.setBits;
        if (changed != kept && !SetFoundFileAttributesA(search, static_cast<DWORD>(changed)))
            return Failure(std::move(path), LastError());
    }
    m_entry.m_kind = kind;
    m_entry.m_path = std::move(path);
    m_entry.m_word = word;
    m_entry.m_error = 0;
    return &m_entry;
}

const TWalkEntry* TFolderWalk::Failure(std::string path, int error)
{
    m_entry.m_kind = TWalkEntry::TKind::Failure;
    m_entry.m_path = std::move(path);
    m_entry.m_word = 0;
    m_entry.m_error = error;
    return &m_entry;
}

void TFolderWalk::CloseAll()
{
    for (const TLevel& held : m_levels) {
        if (held.folder != INVALID_HANDLE_VALUE)
            CloseFolder(held.folder);
    }
    m_levels.clear();
}
