#pragma once

#include "platform/win32/Windows.h"

// The error code for a POSIX errno value.
DWORD ErrorFromErrno(int error);

// The error code for a call on path that failed with errno error. A missing entry
// whose folder exists is ERROR_FILE_NOT_FOUND; a missing folder on the way is
// ERROR_PATH_NOT_FOUND.
DWORD PathErrorFromErrno(int error, const char* path);
