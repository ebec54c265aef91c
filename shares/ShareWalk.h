#pragma once

#include "shares/ShareClient.h"
#include "shares/SharePath.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// What a walk hands out: an entry of a folder it read, or a folder it could not read.
struct ShareWalkItem {
    enum class Kind {
        File,
        Folder,
        // A folder that is a reparse point (a junction, a DFS link, a server's link): it is
        // never entered.
        Link,
        Unreadable,
    };
    Kind kind { Kind::File };
    SharePath path;
    int word { 0 };
    // The error code, for an unreadable folder.
    int error { 0 };
};

// A walk over a share's folder, pulled one item at a time: each folder's entries in the
// server's order ("." and ".." left out), then, when recursive, each of its sub-folders'
// in the order they were listed. It never enters a reparse point, nor a folder it has
// entered already (a server that follows its own links shows one folder under several
// names). A server that goes away ends the walk with the folder it could not read.
class ShareWalk {
public:
    ShareWalk(ShareClient& client, SharePath start, bool recursive);

    // The next item, or false when the walk is over.
    bool Next(ShareWalkItem& item);

private:
    bool ReadNextFolder(ShareWalkItem& item);

    ShareClient& m_client;
    // The folders still to read, the next one last.
    std::vector<SharePath> m_pending;
    SharePath m_folder;
    std::vector<ShareEntry> m_entries;
    std::size_t m_next { 0 };
    // The sub-folders of the folder being handed out, in the order they were listed.
    std::vector<SharePath> m_below;
    std::unordered_set<std::uint64_t> m_entered;
    bool m_recursive { false };
    bool m_started { false };
};
