#pragma once

#include "platform/win32/Windows.h"

#include <string>

// Where Wine answers differently from Windows, the tests expect what each one gives. Wine
// keeps read only in the file's mode and hidden and system in user.DOSATTRIB, reports
// Archive on every file whatever was written, and has shorter message texts of its own.

inline bool UnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The word a file reads after word was written to it.
inline DWORD WordReadAfterWriting(DWORD word)
{
    if (UnderWine())
        return word | FILE_ATTRIBUTE_ARCHIVE;
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

// Wine writes read only first, as the file's mode, and then hidden and system, as
// user.DOSATTRIB, which Linux refuses to all but root on a file without write bits; Wine
// still reports success. So for an ordinary user a word with read only and hidden or system
// is not written whole. Whether the system here writes one whole, tried on the file at path,
// whose word it leaves normal.
inline bool WritesHiddenWithReadOnly(const std::string& path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    DWORD word = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return word != INVALID_FILE_ATTRIBUTES && (word & FILE_ATTRIBUTE_HIDDEN) != 0;
}

inline const char* const HiddenWithReadOnlyRefused = "Wine run by an ordinary user cannot write hidden or "
                                                     "system together with read only: it clears the write bits "
                                                     "first, and Linux then refuses user.DOSATTRIB (root passes)";

// The system's text for the error codes the tests meet.
inline std::string SystemText(DWORD code)
{
    struct Text {
        DWORD code;
        const char* windows;
        const char* wine;
    };
    static const Text texts[] = {
        { ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.", "File not found." },
        { ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.", "Path not found." },
        { ERROR_ACCESS_DENIED, "Access is denied.", "Access denied." },
        { ERROR_NOT_SUPPORTED, "The request is not supported.", "Request not supported." },
        { ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long.", "File name is too long." },
    };
    for (const Text& text : texts) {
        if (text.code == code)
            return UnderWine() ? text.wine : text.windows;
    }
    return "no text for " + std::to_string(code);
}
