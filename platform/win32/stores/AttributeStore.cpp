#include "platform/win32/stores/AttributeStore.h"

#include "platform/win32/stores/NtfsStore.h"
#include "platform/win32/stores/SambaStore.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The stored bits of an entry's word and the store they came from.
struct StoredBits {
    DWORD bits { 0 };
    WordStore store { WordStore::Samba };
};

// Reads the entry at path, which st describes, from the store known for it; when none
// is known the entry is asked for its NTFS word, which only NTFS answers.
StoredBits ReadStored(const char* path, bool followLink, const struct stat& st, std::optional<WordStore> known)
{
    if (known != WordStore::Samba) {
        DWORD word = 0;
        int error = ReadNtfsWord(path, followLink, word);
        if (error == 0 || known == WordStore::Ntfs)
            return { error == 0 ? word : 0, WordStore::Ntfs };
    }
    return { SambaWord(path, followLink, st), WordStore::Samba };
}

// The store of the file system that a link itself is on, which decides whether its
// name hides it.
WordStore StoreOfLink(const char* path, std::optional<WordStore> known)
{
    if (known)
        return *known;
    DWORD word = 0;
    return ReadNtfsWord(path, false, word) == 0 ? WordStore::Ntfs : WordStore::Samba;
}

// NTFS shows names that start with a dot; Samba and Wine hide them.
DWORD HiddenByName(std::string_view name, WordStore store)
{
    return store == WordStore::Samba && IsDotName(name) ? FILE_ATTRIBUTE_HIDDEN : 0;
}

DWORD WordOf(const struct stat& st, DWORD bits)
{
    if (S_ISDIR(st.st_mode))
        bits |= FILE_ATTRIBUTE_DIRECTORY;
    return bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits;
}

}

bool IsDotName(std::string_view name)
{
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

int ReadEntryWord(int dirFd, const char* statName, const char* xattrPath, std::string_view ownName,
    const FolderStore& folder, DWORD& word)
{
    struct stat st;
    if (fstatat(dirFd, statName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISLNK(st.st_mode)) {
        StoredBits stored = ReadStored(xattrPath, false, st, folder.For(st.st_dev));
        word = WordOf(st, stored.bits | HiddenByName(ownName, stored.store));
        return 0;
    }
    // A link reports its target's word, or the directory and reparse point bits for a
    // folder, as Windows and Wine do; its own name may hide it.
    DWORD hidden = HiddenByName(ownName, StoreOfLink(xattrPath, folder.For(st.st_dev)));
    struct stat target;
    if (fstatat(dirFd, statName, &target, 0) != 0)
        word = FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    else if (S_ISDIR(target.st_mode))
        word = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    else
        word = WordOf(target, ReadStored(xattrPath, true, target, folder.For(target.st_dev)).bits | hidden);
    return 0;
}

DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder)
{
    DWORD word = isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (folder.Own() != WordStore::Ntfs && IsDotName(name))
        word |= FILE_ATTRIBUTE_HIDDEN;
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

int WriteEntryWord(const char* path, DWORD word, const FolderStore& folder)
{
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno;
    // A link is never followed for a write, and it reads its target's word, so its own
    // is not written either.
    if (S_ISLNK(st.st_mode))
        return EACCES;
    // NTFS keeps a word for every entry: ntfs-3g shows an empty file with the system bit
    // as a FIFO, which must stay writable so that the bit can be cleared again.
    std::optional<WordStore> known = folder.For(st.st_dev);
    if (known != WordStore::Samba) {
        DWORD old = 0;
        int error = ReadNtfsWord(path, false, old);
        if (error == 0)
            return WriteNtfsWord(path, old, word);
        if (error != ENOTSUP || known == WordStore::Ntfs)
            return error;
    }
    // Linux keeps no user attributes on FIFOs, sockets or devices.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return EACCES;
    return WriteSambaWord(path, st, word);
}
