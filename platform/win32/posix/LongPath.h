#pragma once

// Opens path as open(2) does with flags, also when the path is longer than the kernel
// takes in one call: it is then opened one component at a time, each folder on the way
// as the path names it. Returns the descriptor, or -1 with errno set.
int OpenLongPath(const char* path, int flags);
