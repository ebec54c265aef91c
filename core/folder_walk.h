#pragma once

#include <functional>
#include <string>

// What the command-line program reads and writes, through the same file calls as the window's
// operations: entries named on its command line and the trees below folders. Paths are bytes
// and are shown as given; a walk never enters a symbolic link.

// One entry as a look or a walk found it: the path it is shown by, its attribute word, and
// the write that changes exactly this entry from what was read of it. It is valid only
// while the call that hands it out runs.
class TFoundEntry {
public:
    TFoundEntry(std::string path, int word, int readError, void* search);

    const std::string& Path() const { return m_path; }
    // The attribute word; for an entry that was listed but could not be read, what its name
    // and kind alone tell.
    int Word() const { return m_word; }
    // 0, or the error code of an entry that was listed but could not be read.
    int ReadError() const { return m_readError; }
    bool IsFolder() const;
    // A folder that a walk may enter: a folder that is no link.
    bool CanEnter() const;

    // Replaces the entry's attribute word from what was read of it, without reading it
    // again: 0, or the Win32 error code.
    int Write(int word) const;

private:
    std::string m_path;
    void* m_search { nullptr };
    int m_word { 0 };
    int m_readError { 0 };
};

// Reads the entry at path and hands it to visit: 0, or the error code of the read.
int LookAt(const std::string& path, const std::function<void(const TFoundEntry&)>& visit);

// What a walk reports.
struct TWalkEvents {
    // Each entry of each folder walked, "." and ".." left out.
    std::function<void(const TFoundEntry&)> OnEntry;
    // A folder that could not be read, or read to its end, with the error code.
    std::function<void(const std::string& folder, int error)> OnFailure;
};

// Reads the folder at path (the working folder when path is empty, its entries then shown by
// their bare names), handing each entry to the events; with recursive, the folders below are
// walked too, each folder's own entries before those of its sub-folders. Each folder is
// held open while it is read and its entries are named relative to it, so that a tree of
// any depth is walked and a folder replaced by a link meanwhile is never entered.
void Walk(const std::string& path, bool recursive, const TWalkEvents& events);
