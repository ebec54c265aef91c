#pragma once

#include "platform/win32/Windows.h"

// The one place where a failure of the share client becomes a Win32 error code, so that a
// share's failures read as the same Windows messages as a local file's.

// How far a failing call got: into the share, or only as far as the server's logon
// (the share refused it or is not there), or not even to a logon.
enum class ShareReach {
    Share,
    LoggedOn,
    NotLoggedOn,
};

// The code for the errno a call of the client library failed with.
DWORD ShareErrorCode(int error, ShareReach reach);

// True for an errno that says the server is gone or does not answer: a walk then ends,
// and nothing more is asked of that server.
bool IsServerLost(int error);
