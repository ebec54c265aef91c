#include "core/folder_tasks.h"

#include "platform/win32/HeldFolder.h"

#include <algorithm>
#include <system_error>

namespace {

// Records read ahead of the walk at most, so that its memory does not grow with the tree.
constexpr std::size_t maxRecordsAhead = 65536;
// Records one task reads at most: the walk reads the rest of a larger folder itself.
constexpr std::size_t maxTaskRecords = 4096;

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

}

bool RecordEntry(const TWalkOptions& options, HANDLE search, WIN32_FIND_DATAA& data, TFolderRecord& record,
    std::vector<std::string>& below)
{
    // The name is compared as text, whether the record holds it as a string or as the
    // fixed array of characters that Win32's find record has.
    record.name = std::move(data.cFileName);
    if (record.name == "." || record.name == "..")
        return false;
    const int word = static_cast<int>(data.dwFileAttributes);
    const int readError = static_cast<int>(GetFoundFileError(search));
    if (options.recursive && readError == 0 && CanEnter(word))
        below.push_back(record.name);
    record.word = word;
    record.error = readError;
    // An entry that was listed but could not be examined is neither shown nor changed.
    if (readError != 0) {
        record.kind = TWalkEntry::TKind::Failure;
        return true;
    }
    if (IsFolder(word) && !options.folders)
        return false;
    record.kind = IsFolder(word) ? TWalkEntry::TKind::Folder : TWalkEntry::TKind::File;
    if ((options.setBits | options.clearBits) != 0) {
        // "Normal" only says that no other bit is set, so it is no bit to keep. The layer
        // takes the bits it can store from the word and leaves the rest to the entry.
        const int kept = word & ~static_cast<int>(FILE_ATTRIBUTE_NORMAL);
        const int changed = (kept & ~options.clearBits) | options.setBits;
        if (changed != kept && !SetFoundFileAttributesA(search, static_cast<DWORD>(changed))) {
            record.kind = TWalkEntry::TKind::Failure;
            record.error = static_cast<int>(GetLastError());
        }
    }
    return true;
}

TFolderTasks::TFolderTasks(const TWalkOptions& options, unsigned threads, std::size_t descriptors)
    : m_options(options)
    , m_descriptors(descriptors)
    , m_maxThreads(threads)
{
}

TFolderTasks::~TFolderTasks()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

unsigned TFolderTasks::ThreadsFor(std::size_t descriptors)
{
    const std::size_t processors = GetProcessorCount();
    if (processors < 2)
        return 0;
    return static_cast<unsigned>(std::min(processors, descriptors / (2 + processors)));
}

void TFolderTasks::StartDeeperFolder()
{
    std::lock_guard lock(m_mutex);
    m_insertAt = 0;
}

std::shared_ptr<TFolderTask> TFolderTasks::Queue(HANDLE parent, const std::string& name)
{
    auto task = std::make_shared<TFolderTask>();
    task->parent = parent;
    task->name = name;
    {
        std::lock_guard lock(m_mutex);
        m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(std::min(m_insertAt, m_queue.size())), task);
        ++m_insertAt;
        // A thread is started for each task queued, up to the pool's size: a tree with few
        // folders starts few.
        if (m_threads.size() < m_maxThreads) {
            try {
                m_threads.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                // Fewer threads only make the walk slower.
                m_maxThreads = static_cast<unsigned>(m_threads.size());
            }
        }
    }
    m_work.notify_one();
    return task;
}

bool TFolderTasks::Take(TFolderTask& task)
{
    std::unique_lock lock(m_mutex);
    if (task.state == TFolderTask::TState::Queued) {
        task.state = TFolderTask::TState::Taken;
        return false;
    }
    m_done.wait(lock, [&] { return task.state == TFolderTask::TState::Done; });
    task.state = TFolderTask::TState::Taken;
    m_recordsAhead -= task.records.size();
    m_descriptorsHeld -= HeldBy(task);
    lock.unlock();
    m_work.notify_one();
    if (task.failure)
        std::rethrow_exception(task.failure);
    return true;
}

void TFolderTasks::Stop()
{
    std::unique_lock lock(m_mutex);
    for (const std::shared_ptr<TFolderTask>& task : m_queue)
        task->state = TFolderTask::TState::Taken;
    m_queue.clear();
    m_insertAt = 0;
    m_done.wait(lock, [this] { return m_running == 0; });
}

std::size_t TFolderTasks::HeldBy(const TFolderTask& task)
{
    std::size_t held = task.folder != INVALID_HANDLE_VALUE ? 1 : 0;
    if (task.search != INVALID_HANDLE_VALUE)
        held += 1 + GetProcessorCount();
    return held;
}

bool TFolderTasks::CanBegin() const
{
    const std::size_t perTask = 2 + GetProcessorCount();
    return m_recordsAhead < maxRecordsAhead && m_descriptorsHeld + perTask <= m_descriptors;
}

void TFolderTasks::Work()
{
    const std::size_t perTask = 2 + GetProcessorCount();
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Tasks that the walk took itself leave the queue here.
        while (!m_queue.empty() && m_queue.front()->state != TFolderTask::TState::Queued) {
            m_queue.pop_front();
            m_insertAt = m_insertAt > 0 ? m_insertAt - 1 : 0;
        }
        if (m_stop)
            return;
        if (m_queue.empty() || !CanBegin()) {
            m_work.wait(lock);
            continue;
        }
        std::shared_ptr<TFolderTask> task = std::move(m_queue.front());
        m_queue.pop_front();
        m_insertAt = m_insertAt > 0 ? m_insertAt - 1 : 0;
        task->state = TFolderTask::TState::Running;
        m_descriptorsHeld += perTask;
        ++m_running;
        lock.unlock();
        // What a read raises (memory that ran out) is raised to the walk where it takes
        // the task.
        try {
            Run(*task);
        } catch (...) {
            task->failure = std::current_exception();
        }
        lock.lock();
        --m_running;
        m_descriptorsHeld -= perTask;
        m_descriptorsHeld += HeldBy(*task);
        m_recordsAhead += task->records.size();
        task->state = TFolderTask::TState::Done;
        m_done.notify_all();
    }
}

void TFolderTasks::Run(TFolderTask& task) const
{
    task.folder = OpenSubFolderA(task.parent, task.name.c_str());
    if (task.folder == INVALID_HANDLE_VALUE) {
        task.openError = static_cast<int>(GetLastError());
        return;
    }
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileInA(task.folder, &data);
    if (search == INVALID_HANDLE_VALUE) {
        task.records.push_back({ {}, TWalkEntry::TKind::Failure, 0, static_cast<int>(GetLastError()) });
    } else {
        for (;;) {
            TFolderRecord record;
            if (RecordEntry(m_options, search, data, record, task.below))
                task.records.push_back(std::move(record));
            if (task.records.size() >= maxTaskRecords) {
                task.search = search;
                return;
            }
            if (!FindNextFileInA(search, &data))
                break;
        }
        const int error = static_cast<int>(GetLastError());
        FindCloseIn(search);
        if (error != ERROR_NO_MORE_FILES)
            task.records.push_back({ {}, TWalkEntry::TKind::Failure, 0, error });
    }
    if (task.below.empty()) {
        CloseFolder(task.folder);
        task.folder = INVALID_HANDLE_VALUE;
    }
}

TFolderTask::~TFolderTask()
{
    if (search != INVALID_HANDLE_VALUE)
        FindCloseIn(search);
    if (folder != INVALID_HANDLE_VALUE)
        CloseFolder(folder);
}
