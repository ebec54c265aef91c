#include "attributes/AttributeStore.h"

#include "attributes/NtfsStore.h"
#include "attributes/SambaStore.h"
#include "attributes/SambaWrite.h"
#include "attributes/WriteStepHook.h"

#include <cerrno>
#include <optional>

namespace {

// Reads what the store of the entry holds into look and returns its stored bits; when
// no store is known the entry is asked for its NTFS word, which only NTFS answers.
// Returns 0, or the errno of a stored word or value that cannot be read.
int ReadStored(const PinnedEntry& entry, std::optional<WordStore> known, EntryLook& look, DWORD& bits)
{
    const struct stat& st = entry.Status();
    if (known != WordStore::Samba) {
        int error = ReadNtfsWord(entry, look.ntfsWord);
        if (error == 0 || known == WordStore::Ntfs) {
            look.store = WordStore::Ntfs;
            look.storedError = error;
            bits = error == 0 ? look.ntfsWord : 0;
            return error == ENOTSUP ? 0 : error;
        }
    }
    look.store = WordStore::Samba;
    // Only regular files and folders can carry user attributes on Linux.
    look.storedError = S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? ReadSambaValue(entry, look.value) : ENOTSUP;
    return SambaWord(st, look.storedError, look.value, bits);
}

// The store of the file system that a link itself is on, which decides whether its
// name hides it.
WordStore StoreOfLink(const PinnedEntry& link, std::optional<WordStore> known)
{
    if (known)
        return *known;
    DWORD word = 0;
    return ReadNtfsWord(link, word) == 0 ? WordStore::Ntfs : WordStore::Samba;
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

int WriteHeld(const PinnedEntry& pinned, EntryAt entry, const EntryLook& look, DWORD word)
{
    // NTFS keeps a word for every entry: ntfs-3g shows an empty file with the system bit
    // as a FIFO, which must stay writable so that the bit can be cleared again.
    if (look.store == WordStore::Ntfs)
        return look.storedError != 0 ? look.storedError : WriteNtfsWord(pinned, entry, look.ntfsWord, word);
    SambaWrite write(look.status, look.storedError == 0 ? &look.value : nullptr);
    if (int error = write.Plan(word); error != 0)
        return error;
    return write.Apply(pinned);
}

}

bool IsDotName(std::string_view name)
{
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look, PinnedEntry& pinned)
{
    if (int error = pinned.Open(entry, false); error != 0)
        return error;
    look.status = pinned.Status();
    std::string_view name(entry.name);
    if (!S_ISLNK(look.status.st_mode)) {
        DWORD bits = 0;
        int error = ReadStored(pinned, folder.For(look.status.st_dev), look, bits);
        look.word = WordOf(look.status, bits | HiddenByName(name, look.store));
        return error;
    }
    // A link reports its target's word, or the directory and reparse point bits for a
    // folder, as Windows and Wine do; its own name may hide it.
    DWORD hidden = HiddenByName(name, StoreOfLink(pinned, folder.For(look.status.st_dev)));
    PinnedEntry target;
    if (target.Open(entry, true) != 0) {
        look.word = FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    } else if (S_ISDIR(target.Status().st_mode)) {
        look.word = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | hidden;
    } else {
        EntryLook ofTarget;
        DWORD bits = 0;
        int error = ReadStored(target, folder.For(target.Status().st_dev), ofTarget, bits);
        look.word = WordOf(target.Status(), bits | hidden);
        return error;
    }
    return 0;
}

int LookAtEntry(EntryAt entry, const FolderStore& folder, EntryLook& look)
{
    PinnedEntry pinned;
    return LookAtEntry(entry, folder, look, pinned);
}

DWORD UnexaminedEntryWord(std::string_view name, bool isFolder, const FolderStore& folder)
{
    DWORD word = isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (folder.Own() != WordStore::Ntfs && IsDotName(name))
        word |= FILE_ATTRIBUTE_HIDDEN;
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

int WriteEntryWord(EntryAt entry, const EntryLook& look, DWORD word, const PinnedEntry* pinned)
{
    // A link is never followed for a write, and it reads its target's word, so its own
    // is not written either.
    if (S_ISLNK(look.status.st_mode))
        return EACCES;
    // Linux keeps no user attributes on FIFOs, sockets or devices.
    if (look.store == WordStore::Samba && !S_ISREG(look.status.st_mode) && !S_ISDIR(look.status.st_mode))
        return EACCES;
    if (look.store == WordStore::Samba && look.storedError != 0 && look.storedError != ENODATA)
        return look.storedError;
    if (pinned != nullptr)
        return WriteHeld(*pinned, entry, look, word);
    RunWriteStepHook();
    PinnedEntry held;
    if (int error = held.Open(entry, look.status); error != 0)
        return error;
    return WriteHeld(held, entry, look, word);
}
