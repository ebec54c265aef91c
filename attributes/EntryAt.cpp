#include "attributes/EntryAt.h"

int StatEntry(EntryAt entry, struct stat& st, bool followLink)
{
    return fstatat(entry.folder, entry.name, &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW);
}
