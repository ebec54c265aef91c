#pragma once

#include "platform/win32/Windows.h"

// Ends a call that fails: sets the error that GetLastError then reports and gives the
// value the call returns for a failure.
template <typename Result>
Result Failed(DWORD error, Result result)
{
    SetLastError(error);
    return result;
}
