#pragma once

#include "platform/win32/Windows.h"

// The error code for a POSIX errno value.
DWORD ErrorFromErrno(int error);
