#pragma once

#include <optional>
#include <sys/types.h>

// The two places an entry's attribute word can live: Samba's record in user.DOSATTRIB
// together with the mode bits, or the word that NTFS itself keeps.
enum class WordStore {
    Samba,
    Ntfs,
};

// The store of the file system that one folder is on, decided once when a search opens
// the folder, so that a listing costs no extra call per entry. It covers only entries
// on that same file system: a mount point or a link's target elsewhere is decided on
// its own, and so is every entry when nothing was decided.
class FolderStore {
public:
    FolderStore() = default;

    // Decides for the file system of the open folder folderFd: the kernel's ntfs3, or
    // a FUSE file system (ntfs-3g) whose folder answers the NTFS attribute, keeps the
    // word itself; everything else keeps Samba's record.
    explicit FolderStore(int folderFd);

    // The decision for the working folder's file system, made at the first call and
    // kept for the process, so that the calls on bare names need no extra call to find
    // their store. It is kept only for a file system on a block device: that device
    // number names the same file system for as long as the device stays in use, while
    // the number of a memory or FUSE file system is given to the next one mounted.
    static const FolderStore& WorkingFolder();

    // The store of an entry on device, when this decision covers it.
    std::optional<WordStore> For(dev_t device) const
    {
        if (m_decided && device == m_device)
            return m_store;
        return std::nullopt;
    }

    // The store of the folder's own entries, when it was decided.
    std::optional<WordStore> Own() const
    {
        if (m_decided)
            return m_store;
        return std::nullopt;
    }

private:
    dev_t m_device { 0 };
    WordStore m_store { WordStore::Samba };
    bool m_decided { false };
};
