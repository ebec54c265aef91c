#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the command-line program reads and writes, through the same file calls as the window's
// operations: entries named on its command line and the trees below folders. Paths are bytes
// and are shown as given; a walk never enters a symbolic link.
//
// A walk is read as a loop, one entry at a time, in the order the folders give them:
//
//     TFolderWalk walk(path, options);
//     while (const TWalkEntry* entry = walk.Read())
//         switch (entry->Kind()) { ... }

// What a walk does: which entries it hands out, and the bits it sets and clears in each
// one's attribute word as it goes (none for a listing).
struct TWalkOptions {
    // The folders below a folder walked are walked too.
    bool recursive { false };
    // Folders met in a walk, and a walked folder named itself, are handed out and changed
    // too; without it they are only walked.
    bool folders { false };
    int setBits { 0 };
    int clearBits { 0 };
    // Flags the layer's write takes among the bits (FILE_FLAG_OPEN_REPARSE_POINT on Windows).
    int writeFlags { 0 };
    // When set, only the entries of walked folders whose names it matches are handed out
    // and changed; every sub-folder is walked all the same. Any thread may call it.
    std::function<bool(std::string_view name)> matches {};
};

// One step of a walk: an entry done (read, and changed when the options ask for it), or a
// failure with its error code: an entry that could not be read or written, or a folder that
// could not be opened or read to its end.
class TWalkEntry {
public:
    enum class TKind {
        File,
        Folder,
        Failure,
        // The path named leads to no entry: no such name, or no such folder on the way.
        NotFound,
    };

    TKind Kind() const { return m_kind; }
    // The path it is shown by: the path named, or joined below it.
    const std::string& Path() const { return *m_path; }
    // The attribute word as it was read, before any change.
    int Word() const { return m_word; }
    // The Win32 error code of a failure.
    int Error() const { return m_error; }

private:
    friend class TFolderWalk;

    const std::string* m_path { nullptr };
    TKind m_kind { TKind::File };
    int m_word { 0 };
    int m_error { 0 };
};

// Walks the working folder (its entries shown by their bare names) or a folder at a path,
// or does one entry named by a path: the entry itself, or with recursive, when it is a folder and no link, its tree,
// read from the folder that was looked at, opened once. Each folder's own entries come
// before those of its sub-folders. Each folder is held open while it is read and its
// entries are named relative to it, so that a tree of any depth is walked and a folder
// replaced by a link meanwhile is never entered. The walk keeps one path, that of the place
// it is at, so that its memory grows with the depth alone.
struct TFolderRecord;
struct TFolderTask;
class TFolderTasks;

class TFolderWalk {
public:
    enum class TStart {
        // The entry the path names, done itself or walked.
        Named,
        // The folder the path names, walked without being done itself.
        Folder,
    };

    explicit TFolderWalk(const TWalkOptions& options);
    TFolderWalk(const std::string& path, const TWalkOptions& options, TStart start = TStart::Named);
    ~TFolderWalk();
    TFolderWalk(const TFolderWalk&) = delete;
    TFolderWalk& operator=(const TFolderWalk&) = delete;

    // The next step, valid until the next call; nullptr when the walk is done.
    const TWalkEntry* Read();

private:
    struct TLevel;
    struct TSearch;

    // The named entry: handed out, walked, or both. nullptr when it is only walked.
    const TWalkEntry* ReadNamed();
    // Opens the working folder and starts reading it.
    const TWalkEntry* Start();
    // Makes the held folder at m_path the deepest level and starts reading it.
    const TWalkEntry* Push(void* folder);
    // Sets m_path to the path of name in the deepest level's folder.
    void PlaceAt(const std::string& name);
    // m_path cut back to the deepest level's folder, as it is shown.
    const std::string& FolderShown();
    // The next entry of the folder being read to hand out; nullptr at its end.
    const TWalkEntry* ReadEntry();
    // The next entry of a sub-folder that was read ahead.
    const TWalkEntry* Replay();
    const TWalkEntry* Hand(const TFolderRecord& record);
    // Whether the sub-folders of the deepest level are read ahead.
    bool ReadsAhead() const;
    // The task for the next of level's sub-folders, or none.
    std::shared_ptr<TFolderTask> ReadAheadTask(const TLevel& level);
    // Makes the sub-folder that task read ahead the deepest level.
    const TWalkEntry* Enter(std::shared_ptr<TFolderTask> task);
    // Goes one folder down, or back up; hands out the failure of a folder on the way.
    const TWalkEntry* Step();
    // The entry done: changed as the options ask, through the search that found it.
    const TWalkEntry* Done(TWalkEntry::TKind kind, const std::string& path, int word, void* search);
    const TWalkEntry* Failure(const std::string& path, int error);
    void CloseAll();

    TWalkOptions m_options;
    TWalkEntry m_entry;
    // The path named, or empty for the working folder.
    std::string m_start;
    // The path of the entry handed out last, or of the folder being read.
    std::string m_path;
    std::deque<TLevel> m_levels;
    // The levels held open at most, as the descriptors that are free allow.
    std::size_t m_heldLevels { 1 };
    // The search of the deepest level's folder while it is read.
    std::unique_ptr<TSearch> m_search;
    // The threads that read sub-folders ahead, where the descriptors leave room for them.
    std::unique_ptr<TFolderTasks> m_tasks;
    // The sub-folder read ahead whose records are being handed out, and the next of them.
    std::shared_ptr<TFolderTask> m_replay;
    std::size_t m_replayNext { 0 };
    // The folder named, opened from its look, until its walk starts.
    void* m_namedFolder { nullptr };
    bool m_named { false };
    bool m_toStart { false };
};
