#include "shares/ShareWalk.h"

namespace {

constexpr int folderBit = 0x10;
constexpr int reparsePointBit = 0x400;

}

ShareWalk::ShareWalk(ShareClient& client, SharePath start, bool recursive)
    : m_client(client)
    , m_folder(start)
    , m_recursive(recursive)
{
    m_pending.push_back(std::move(start));
}

bool ShareWalk::Next(ShareWalkItem& item)
{
    while (m_next == m_entries.size()) {
        // Sub-folders go on the stack last first, so that the first listed is read next.
        for (auto below = m_below.rbegin(); below != m_below.rend(); ++below)
            m_pending.push_back(std::move(*below));
        m_below.clear();
        if (m_pending.empty())
            return false;
        if (ReadNextFolder(item))
            return true;
    }
    const ShareEntry& entry = m_entries[m_next++];
    item.path = m_folder.Child(entry.name);
    item.word = entry.word;
    item.error = 0;
    if ((entry.word & folderBit) == 0) {
        item.kind = ShareWalkItem::Kind::File;
    } else if ((entry.word & reparsePointBit) != 0) {
        item.kind = ShareWalkItem::Kind::Link;
    } else {
        item.kind = ShareWalkItem::Kind::Folder;
        // A folder already entered, or already on the way, is not entered again.
        if (m_recursive && (entry.fileId == 0 || m_entered.insert(entry.fileId).second))
            m_below.push_back(item.path);
    }
    return true;
}

// Reads the next pending folder; true when it could not be read, with item telling why.
bool ShareWalk::ReadNextFolder(ShareWalkItem& item)
{
    m_folder = std::move(m_pending.back());
    m_pending.pop_back();
    m_entries.clear();
    m_next = 0;
    ShareEntry self;
    int error = m_client.ReadFolder(m_folder, m_entries, &self);
    if (error == 0) {
        if (!m_started && self.fileId != 0)
            m_entered.insert(self.fileId);
        m_started = true;
        return false;
    }
    m_started = true;
    item.kind = ShareWalkItem::Kind::Unreadable;
    item.path = m_folder;
    item.word = 0;
    item.error = error;
    if (m_client.IsLost(m_folder))
        m_pending.clear();
    return true;
}
