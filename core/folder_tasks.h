#pragma once

#include "core/folder_walk.h"
#include "platform/win32/Windows.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One step of a folder's reading, kept until the walk hands it out: an entry by its name, or
// a failure of the folder itself (no name).
struct TFolderRecord {
    std::string name;
    TWalkEntry::TKind kind { TWalkEntry::TKind::File };
    int word { 0 };
    int error { 0 };
};

// What the walk does with the entry that a search found: reads its outcome into record
// (changing the entry through the search as options ask), and adds a folder to walk into
// to below. False when the entry is passed over.
bool RecordEntry(const TWalkOptions& options, HANDLE search, WIN32_FIND_DATAA& data, TFolderRecord& record,
    std::vector<std::string>& below);

// A sub-folder that a walk reads ahead: opened below its parent, which stays held until the
// task is taken, and its entries read and changed into records, up to a bound.
struct TFolderTask {
    TFolderTask() = default;
    // Closes what the walk did not take over.
    ~TFolderTask();
    TFolderTask(const TFolderTask&) = delete;
    TFolderTask& operator=(const TFolderTask&) = delete;

    enum class TState {
        Queued,
        Running,
        Done,
        Taken,
    };

    HANDLE parent { INVALID_HANDLE_VALUE };
    std::string name;
    // The sub-folder, held when it has folders to walk or was not read to its end; else
    // closed again.
    HANDLE folder { INVALID_HANDLE_VALUE };
    int openError { 0 };
    std::vector<TFolderRecord> records;
    std::vector<std::string> below;
    // The search, where the folder holds more entries than a task reads: the walk goes on
    // with it.
    HANDLE search { INVALID_HANDLE_VALUE };
    // What the read raised.
    std::exception_ptr failure;
    // Changed with the pool's lock held; the walk may look without it.
    std::atomic<TState> state { TState::Queued };
};

// The threads that read a walk's sub-folders ahead of it, each a whole folder at a time,
// while the walk hands out what they read in its own order. Tasks are begun in the order the
// walk will need them: those of the deepest folder first. The records done ahead and the
// descriptors the tasks hold are bounded. No thread outlives the object.
class TFolderTasks {
public:
    // threads is at most the number of threads; descriptors those the tasks may hold at once.
    TFolderTasks(const TWalkOptions& options, unsigned threads, std::size_t descriptors);
    ~TFolderTasks();
    TFolderTasks(const TFolderTasks&) = delete;
    TFolderTasks& operator=(const TFolderTasks&) = delete;

    // Queues the sub-folder name of parent, after those of the same folder queued before;
    // the first of a deeper folder comes before every task queued so far.
    std::shared_ptr<TFolderTask> Queue(HANDLE parent, const std::string& name, bool deeper);
    // Takes the task for the walk: true with its results once a thread has read it, false
    // when none had begun it, for the walk to read it itself. The walk then owns the
    // task's folder and search. An exception that the read raised is raised here.
    bool Take(TFolderTask& task);
    // Drops the tasks not begun and waits for those running, so that their parents may close.
    void Stop();

    // How many threads a walk may use beside its own, as its descriptors allow: each task
    // holds a folder, its search, the entry the search found last and the descriptors of
    // the search's own threads.
    static unsigned ThreadsFor(std::size_t descriptors);

private:
    void Work();
    void Run(TFolderTask& task) const;
    // The descriptors a task holds once done.
    static std::size_t HeldBy(const TFolderTask& task);
    // Whether so many more tasks may begin, as the records ahead and the descriptors allow.
    bool CanBegin(std::size_t tasks) const;

    TWalkOptions m_options;
    std::vector<std::thread> m_threads;
    std::deque<std::shared_ptr<TFolderTask>> m_queue;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::size_t m_insertAt { 0 };
    std::atomic<std::size_t> m_recordsAhead { 0 };
    std::atomic<std::size_t> m_descriptorsHeld { 0 };
    std::size_t m_descriptors { 0 };
    unsigned m_running { 0 };
    std::atomic<unsigned> m_idle { 0 };
    // The walk sleeps until a task is done, or until the running ones are.
    std::atomic<bool> m_consumerWaits { false };
    unsigned m_maxThreads { 0 };
    bool m_stop { false };
};
