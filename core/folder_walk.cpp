#include "core/folder_walk.h"

#include "core/folder_tasks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win32/HeldFolder.h"
#include "platform/win32/Windows.h"

#include <algorithm>
#include <vector>

namespace {

const std::string workingFolderShown = ".";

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
    // The length of the folder's path, which m_path begins with.
    std::size_t length { 0 };
    // INVALID_HANDLE_VALUE while it is closed for the walk of a deeper level.
    HANDLE folder { INVALID_HANDLE_VALUE };
    // The sub-folders to walk, in the order they were listed, and the next one; emptied
    // when the last one is entered, so that a deep tree keeps no names on its way down.
    std::vector<std::string> below {};
    // Beside each of below, the task that reads it ahead, when this level's are read ahead.
    std::vector<std::shared_ptr<TFolderTask>> tasks {};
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

// A walk holds the folders on its way down, as many as its descriptors allow (beside two
// for the search of the folder it reads and the entry it found, and one spare); past those it closes them, goes
// down by a sub-folder's name and back up by "..", checked to lead to the folder it came
// from. Its depth then costs no more descriptors than that, and no path is ever handed to
// the kernel whole. Where the descriptors leave room, half of them go to the threads that
// read the sub-folders of the upper levels ahead of the walk.
TFolderWalk::TFolderWalk(const TWalkOptions& options)
    : m_options(options)
    , m_toStart(true)
{
    if (!m_options.recursive)
        return;
    const std::size_t room = std::max<std::size_t>(GetHeldFolderRoom(), 4);
    const unsigned threads = TFolderTasks::ThreadsFor(room / 2);
    if (threads == 0) {
        // A large folder's search reads on threads of its own, each with an entry and a
        // file of its own open: room is left for them where there is enough.
        const std::size_t searchThreads = 2 * GetProcessorCount();
        m_heldLevels = room > 2 * searchThreads ? room - 3 - searchThreads : room - 3;
        return;
    }
    m_heldLevels = room / 2 - 1;
    m_tasks = std::make_unique<TFolderTasks>(m_options, threads, room - m_heldLevels - 3);
}

TFolderWalk::TFolderWalk(const std::string& path, const TWalkOptions& options, TStart start)
    : TFolderWalk(options)
{
    m_start = path;
    m_named = start == TStart::Named;
    m_toStart = !m_named;
}

TFolderWalk::~TFolderWalk()
{
    // The threads read below the folders held, so they stop first.
    m_tasks.reset();
    m_search.reset();
    if (m_namedFolder != nullptr)
        CloseFolder(m_namedFolder);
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
        if (m_replay != nullptr) {
            entry = Replay();
        } else if (m_search != nullptr) {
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

// The folder named is opened from the look at it, once, and checked to be the entry that
// was looked at: its own write and its walk both act on that folder, whatever happens to
// the folders above it meanwhile.
const TWalkEntry* TFolderWalk::ReadNamed()
{
    WIN32_FIND_DATAA data;
    HANDLE found = FindFileA(m_start.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const TWalkEntry* failure = Failure(m_start, static_cast<int>(error));
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            m_entry.m_kind = TWalkEntry::TKind::NotFound;
        return failure;
    }
    TSearch search(found);
    const int word = static_cast<int>(data.dwFileAttributes);
    if (!m_options.recursive || !CanEnter(word))
        return Done(KindOf(word), m_start, word, found);
    HANDLE folder = OpenFoundFolder(found);
    if (folder == INVALID_HANDLE_VALUE)
        return Failure(m_start, LastError());
    m_namedFolder = folder;
    m_toStart = true;
    return m_options.folders ? Done(TWalkEntry::TKind::Folder, m_start, word, found) : nullptr;
}

const TWalkEntry* TFolderWalk::Start()
{
    m_path = m_start;
    HANDLE folder = m_namedFolder;
    m_namedFolder = nullptr;
    if (folder == nullptr)
        folder = OpenFolderA(m_start.empty() ? "." : m_start.c_str());
    if (folder == INVALID_HANDLE_VALUE)
        return Failure(m_start.empty() ? workingFolderShown : m_start, LastError());
    return Push(folder);
}

const TWalkEntry* TFolderWalk::Push(void* folder)
{
    m_levels.push_back({ m_path.size(), folder });
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileInA(folder, &data);
    if (search == INVALID_HANDLE_VALUE)
        return Failure(FolderShown(), LastError());
    m_search = std::make_unique<TSearch>(search);
    m_search->data = std::move(data);
    return nullptr;
}

void TFolderWalk::PlaceAt(const std::string& name)
{
    const std::size_t length = m_levels.back().length;
    m_path.resize(length);
    if (length != 0 && m_path.back() != PathDelim)
        m_path += PathDelim;
    m_path += name;
}

const std::string& TFolderWalk::FolderShown()
{
    m_path.resize(m_levels.back().length);
    return m_path.empty() ? workingFolderShown : m_path;
}

const TWalkEntry* TFolderWalk::ReadEntry()
{
    TLevel& level = m_levels.back();
    const bool readAhead = ReadsAhead();
    for (;;) {
        if (!m_search->pending && !FindNextFileInA(m_search->handle, &m_search->data)) {
            const int error = LastError();
            m_search.reset();
            return error == ERROR_NO_MORE_FILES ? nullptr : Failure(FolderShown(), error);
        }
        m_search->pending = false;
        const std::size_t below = level.below.size();
        TFolderRecord record;
        const bool handedOut = RecordEntry(m_options, m_search->handle, m_search->data, record, level.below);
        if (readAhead && level.below.size() > below)
            level.tasks.push_back(ReadAheadTask(level));
        if (handedOut)
            return Hand(record);
    }
}

const TWalkEntry* TFolderWalk::Replay()
{
    const TWalkEntry* entry = Hand(m_replay->records[m_replayNext++]);
    if (m_replayNext == m_replay->records.size()) {
        // A folder larger than a task reads goes on here, where the task left it.
        if (m_replay->search != INVALID_HANDLE_VALUE) {
            m_search = std::make_unique<TSearch>(m_replay->search);
            m_search->pending = false;
            m_replay->search = INVALID_HANDLE_VALUE;
        }
        m_replay.reset();
    }
    return entry;
}

const TWalkEntry* TFolderWalk::Hand(const TFolderRecord& record)
{
    if (record.name.empty())
        return Failure(FolderShown(), record.error);
    PlaceAt(record.name);
    m_entry.m_kind = record.kind;
    m_entry.m_path = &m_path;
    m_entry.m_word = record.word;
    m_entry.m_error = record.error;
    return &m_entry;
}

// The first sub-folder is the one the walk enters next, when the level's own entries are
// done: it reads that one itself, and threads only read the others ahead. A chain of
// folders one inside the other then starts no thread.
std::shared_ptr<TFolderTask> TFolderWalk::ReadAheadTask(const TLevel& level)
{
    if (level.tasks.empty())
        return nullptr;
    return m_tasks->Queue(level.folder, level.below[level.tasks.size()], level.tasks.size() == 1);
}

bool TFolderWalk::ReadsAhead() const
{
    // Pushing a sub-folder of a level past these would close it for the walk below.
    return m_tasks != nullptr && m_levels.size() + 1 < m_heldLevels;
}

const TWalkEntry* TFolderWalk::Enter(std::shared_ptr<TFolderTask> task)
{
    if (task->openError != 0)
        return Failure(m_path, task->openError);
    m_levels.push_back({ m_path.size(), task->folder });
    task->folder = INVALID_HANDLE_VALUE;
    TLevel& level = m_levels.back();
    level.below = std::move(task->below);
    if (ReadsAhead() && level.folder != INVALID_HANDLE_VALUE) {
        while (level.tasks.size() < level.below.size())
            level.tasks.push_back(ReadAheadTask(level));
    }
    if (!task->records.empty()) {
        m_replay = std::move(task);
        m_replayNext = 0;
    }
    return nullptr;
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
                failure = Failure(FolderShown(), LastError());
                m_levels.pop_back();
                if (m_tasks != nullptr)
                    m_tasks->Stop();
                CloseAll();
            }
        }
        if (done != INVALID_HANDLE_VALUE)
            CloseFolder(done);
        return failure;
    }
    const std::size_t index = level.next++;
    PlaceAt(level.below[index]);
    std::shared_ptr<TFolderTask> task = index < level.tasks.size() ? std::move(level.tasks[index]) : nullptr;
    HANDLE child = INVALID_HANDLE_VALUE;
    const bool readAhead = task != nullptr && m_tasks->Take(*task);
    if (!readAhead)
        child = OpenSubFolderA(level.folder, level.below[index].c_str());
    if (level.next == level.below.size()) {
        std::vector<std::string>().swap(level.below);
        std::vector<std::shared_ptr<TFolderTask>>().swap(level.tasks);
        level.next = 0;
    }
    if (readAhead)
        return Enter(std::move(task));
    if (child == INVALID_HANDLE_VALUE)
        return Failure(m_path, LastError());
    if (m_levels.size() >= m_heldLevels) {
        CloseFolder(level.folder);
        level.folder = INVALID_HANDLE_VALUE;
    }
    return Push(child);
}

const TWalkEntry* TFolderWalk::Done(TWalkEntry::TKind kind, const std::string& path, int word, void* search)
{
    if ((m_options.setBits | m_options.clearBits) != 0) {
        // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
        // takes the bits it can store from the word and leaves the rest to the entry.
        const int kept = word & ~static_cast<int>(FILE_ATTRIBUTE_NORMAL);
        const int changed = (kept & ~m_options.clearBits) | m_options.setBits;
        if (changed != kept && !SetFoundFileAttributesA(search, static_cast<DWORD>(changed | m_options.writeFlags)))
            return Failure(path, LastError());
    }
    m_entry.m_kind = kind;
    m_entry.m_path = &path;
    m_entry.m_word = word;
    m_entry.m_error = 0;
    return &m_entry;
}

const TWalkEntry* TFolderWalk::Failure(const std::string& path, int error)
{
    m_entry.m_kind = TWalkEntry::TKind::Failure;
    m_entry.m_path = &path;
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
