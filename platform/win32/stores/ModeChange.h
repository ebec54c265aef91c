#pragma once

#include <sys/stat.h>

// Sets the mode of the entry at path, provided the name still names the entry that
// seen describes: a name that now leads to another entry, or to a link put in its
// place, is left alone and gives ENOENT. A link is never followed. Returns 0 or an
// errno value.
int ChangeMode(const char* path, const struct stat& seen, mode_t mode);
