#include "attributes/AttributeStore.h"

#include "attributes/NtfsStore.h"
#include "attributes/SambaStore.h"
#include "attributes/SambaWrite.h"

#include <cerrno>
#include <optional>

namespace {

// Reads what the store of the entry holds into look and returns its stored bits; when
// no store is known the entry is asked for its NTFS word, which only NTFS answers.
DWORD ReadStored(EntryAt entry, bool followLink, const struct stat& st, std::optional<WordStore> known, EntryLook& look)
{
    if (known != WordStore::Samba) {
        int error = ReadNtfsWord(entry, followLink, look.ntfsWord);
        if (error == 0 || known == WordStore::Ntfs) {
            look.store = WordStore::Ntfs;
            look.storedError = error;
            return error == 0 ? look.ntfsWord : 0;
        }
    }
    look.store = WordStore::Samba;
    // Only regular files and folders can carry user attributes on Linux.
    look.storedError = S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? ReadSambaValue(entry, followLink, look.value) : ENOTSUP;
    return SambaWord(st, look.storedError, look.value);
}

// The store of the file system that a link itself is on, which decides whether its
// name hides it.
WordStore StoreOfLink(EntryAt entry, std::optional<WordStore> known)
{
    if (known)
        return *known;
    DWORD word = 0;
    return ReadNtfsWord(entry, false, word) == 0 ? WordStore::Ntfs : WordStore::Samba;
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

int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look)
{
    if (StatEntry(entry, look.status, false) != 0)
        return errno;
    std::string_view name(entry.name);
    if (!S_ISLNK(look.status.st_mode)) {
        DWORD bits = ReadStored(entry, false, look.status, folder.For(look.status.st_dev), look);
        look.word = WordOf(look.status, bits | HiddenByName(name, look.store));
        return 0;
    }
    // A link reports its target's word, or the directory and reparse point bits for a
    // folder, as Windows and Wine do; its own name may hide it.
    DWORD hidden = HiddenByName(name, StoreOfLink(entry, folder.For(look.status.st_dev)));
    struct stat target;
    if (StatEntry(entry, target, true) != 0) {
        look.word = FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    } else if (S_ISDIR(target.st_mode)) {
        look.word = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    } else {
        EntryLook ofTarget;
        look.word = WordOf(target, ReadStored(entry, true, target, folder.For(target.st_dev), ofTarget) | hidden);
    }
    return 0;
}

DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder)
{
    DWORD word = isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (folder.Own() != WordStore::Ntfs && IsDotName(name))
        word |= FILE_ATTRIBUTE_HIDDEN;
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

int WriteEntryWord(EntryAt entry, const EntryLook& look, DWORD word)
{
    // A link is never followed for a write, and it reads its target's word, so its own
    // is not written either.
    if (S_ISLNK(look.status.st_mode))
        return EACCES;
    // NTFS keeps a word for every entry: ntfs-3g shows an empty file with the system bit
    // as a FIFO, which must stay writable so that the bit can be cleared again.
    if (look.store == WordStore::Ntfs)
        return look.storedError != 0 ? look.storedError : WriteNtfsWord(entry, look.ntfsWord, word);
    // Linux keeps no user attributes on FIFOs, sockets or devices.
    if (!S_ISREG(look.status.st_mode) && !S_ISDIR(look.status.st_mode))
        return EACCES;
    if (look.storedError != 0 && look.storedError != ENODATA)
        return look.storedError;
    SambaWrite write(entry, look.status, look.storedError == 0 ? &look.value : nullptr);
    write.Plan(word);
    return write.Apply();
}
