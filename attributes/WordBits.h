#pragma once

#include "platform/win32/Windows.h"

// The bits of the word that a program sets and both stores keep: read only, hidden,
// system, archive and offline. NTFS keeps a few more (NtfsStore.cpp).
inline constexpr DWORD programBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
    | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_OFFLINE;
