#include "core/folder_tasks.h"

#include "platform/win32/HeldFolder.h"

#include <algorithm>
#include <system_error>

namespace {

// Records read ahead of the walk at most, so that its memory does not grow with the tree.
constexpr std::size_t maxRecordsAhead = 65536;
// Records one task reads at most: the walk reads the rest of a larger folder itself.
constexpr std::size_t maxTaskRecords = 4096;
// How often the walk looks for a task being read, letting other threads run in between,
// before it sleeps until the task is done.
constexpr int looksBeforeSleeping = 50;
// Threads that read sub-folders ahead at most.
constexpr std::size_t maxThreads = 8;
// Tasks a thread takes in one turn at most.
constexpr std::size_t maxBatch = 16;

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
    if (options.matches && !options.matches(record.name))
        return false;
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
        if (changed != kept && !SetFoundFileAttributesA(search, static_cast<DWORD>(changed | options.writeFlags))) {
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
    // The walk's own thread mostly hands out what the others read; past a few threads,
    // many small folders cost more in hand-offs than the threads win.
    const std::size_t threads = std::min<std::size_t>(processors, maxThreads);
    return static_cast<unsigned>(std::min(threads, descriptors / (3 + processors)));
}

std::shared_ptr<TFolderTask> TFolderTasks::Queue(HANDLE parent, const std::string& name, bool deeper)
{
    auto task = std::make_shared<TFolderTask>();
    task->parent = parent;
    task->name = name;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (deeper)
            m_insertAt = 0;
        m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(std::min(m_insertAt, m_queue.size())), task);
        ++m_insertAt;
        // A thread is started for each task queued while none waits, up to the pool's size:
        // a tree with few folders starts few. A waiting thread is woken when the tasks
        // queued outnumber those the running threads will soon be done with, so that a
        // folder of many small sub-folders, which the threads read faster than the walk
        // lists them, costs no wake-up for each.
        wake = m_idle > 0 && m_queue.size() > 4 * static_cast<std::size_t>(m_running);
        if (!wake && m_threads.size() < m_maxThreads) {
            try {
                m_threads.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                // Fewer threads only make the walk slower.
                m_maxThreads = static_cast<unsigned>(m_threads.size());
            }
        }
    }
    if (wake)
        m_work.notify_one();
    return task;
}

bool TFolderTasks::Take(TFolderTask& task)
{
    if (task.state.load() == TFolderTask::TState::Queued) {
        std::lock_guard lock(m_mutex);
        if (task.state.load() == TFolderTask::TState::Queued) {
            task.state = TFolderTask::TState::Taken;
            return false;
        }
    }
    // A folder is read within microseconds: looking again for a while costs less than
    // going to sleep and being woken.
    for (int look = 0; look < looksBeforeSleeping && task.state.load() != TFolderTask::TState::Done; ++look)
        std::this_thread::yield();
    if (task.state.load() != TFolderTask::TState::Done) {
        std::unique_lock lock(m_mutex);
        m_consumerWaits = true;
        m_done.wait(lock, [&] { return task.state.load() == TFolderTask::TState::Done; });
        m_consumerWaits = false;
    }
    task.state = TFolderTask::TState::Taken;
    const bool wasFull = !CanBegin(1);
    m_recordsAhead -= task.records.size();
    m_descriptorsHeld -= HeldBy(task);
    if (wasFull && m_idle.load() > 0 && CanBegin(1)) {
        std::lock_guard lock(m_mutex);
        m_work.notify_one();
    }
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
    m_consumerWaits = true;
    m_done.wait(lock, [this] { return m_running == 0; });
    m_consumerWaits = false;
}

std::size_t TFolderTasks::HeldBy(const TFolderTask& task)
{
    std::size_t held = task.folder != INVALID_HANDLE_VALUE ? 1 : 0;
    if (task.search != INVALID_HANDLE_VALUE)
        held += 2 + GetProcessorCount();
    return held;
}

bool TFolderTasks::CanBegin(std::size_t tasks) const
{
    const std::size_t perTask = 3 + GetProcessorCount();
    return m_recordsAhead.load() < maxRecordsAhead && m_descriptorsHeld.load() + tasks * perTask <= m_descriptors;
}

void TFolderTasks::Work()
{
    const std::size_t perTask = 3 + GetProcessorCount();
    std::vector<std::shared_ptr<TFolderTask>> batch;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Tasks that the walk took itself leave the queue here.
        while (!m_queue.empty() && m_queue.front()->state.load() != TFolderTask::TState::Queued) {
            m_queue.pop_front();
            m_insertAt = m_insertAt > 0 ? m_insertAt - 1 : 0;
        }
        if (m_stop)
            return;
        if (m_queue.empty() || !CanBegin(1)) {
            ++m_idle;
            m_work.wait(lock);
            --m_idle;
            continue;
        }
        // A thread takes a few tasks in a row while there are many, so that small folders
        // cost it few turns at the lock; each one is handed out as soon as it is read.
        const std::size_t share = m_queue.size() / (2 * m_threads.size());
        const std::size_t wanted = std::clamp<std::size_t>(share, 1, maxBatch);
        while (batch.size() < wanted && !m_queue.empty() && CanBegin(batch.size() + 1)) {
            std::shared_ptr<TFolderTask> task = std::move(m_queue.front());
            m_queue.pop_front();
            m_insertAt = m_insertAt > 0 ? m_insertAt - 1 : 0;
            if (task->state.load() != TFolderTask::TState::Queued)
                continue;
            task->state = TFolderTask::TState::Running;
            batch.push_back(std::move(task));
        }
        m_descriptorsHeld += batch.size() * perTask;
        m_running += static_cast<unsigned>(batch.size());
        lock.unlock();
        for (const std::shared_ptr<TFolderTask>& task : batch) {
            // What a read raises (memory that ran out) is raised to the walk where it
            // takes the task.
            try {
                Run(*task);
            } catch (...) {
                task->failure = std::current_exception();
            }
            m_descriptorsHeld += HeldBy(*task);
            m_descriptorsHeld -= perTask;
            m_recordsAhead += task->records.size();
            task->state = TFolderTask::TState::Done;
            if (m_consumerWaits.load()) {
                std::lock_guard wake(m_mutex);
                m_done.notify_one();
            }
        }
        lock.lock();
        m_running -= static_cast<unsigned>(batch.size());
        batch.clear();
        if (m_consumerWaits.load())
            m_done.notify_one();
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
