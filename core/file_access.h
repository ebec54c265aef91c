#pragma once

#include "platform/rtl/TStrings.h"

#include <string>

// The program's whole contact with the file system. Each operation is one call of the
// Win32 file interface; names are bytes and reach that call unchanged.

// Appends the names of the entries of folder (which ends in PathDelim) to list, in the
// order the folder reports them, bar entries whose attribute word is exactly 16 (a
// plain sub-folder). When the folder cannot be read the list is left unchanged. An
// exception from the list ends the fill and reaches the caller.
void FillFileList(const std::string& folder, TStrings& list);

// The whole path of the working folder, however long, without a trailing separator
// except at the root.
std::string GetWorkingFolder();

// The attribute word of the named entry, or -1 when it cannot be read.
int ReadAttributeWord(const std::string& name);

// Replaces the attribute word of the named entry: 0, or the Win32 error code.
int WriteAttributeWord(const std::string& name, int word);

// Deletes the file at path: 0, or the Win32 error code.
int DeleteEntry(const std::string& path);

// The system's standard text for an error code that WriteAttributeWord or DeleteEntry
// gave, as "Access is denied.".
std::string ErrorText(int code);
