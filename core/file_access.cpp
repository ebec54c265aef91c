#include "core/file_access.h"

#include "platform/win32/Windows.h"

#include <memory>

void FillFileList(const std::string& folder, TStrings& list)
{
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // The search is closed however the fill ends, an append that raises included.
    std::unique_ptr<void, BOOL (*)(HANDLE)> closer(search, FindClose);
    do {
        if (data.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY)
            list.Add(data.cFileName);
    } while (FindNextFileA(search, &data));
}

std::string GetWorkingFolder()
{
    // Ask for the room the path needs rather than guessing it: a fixed room would cut or
    // lose a path longer than the classic limit.
    std::string path;
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    while (size != 0) {
        path.resize(size);
        DWORD length = GetCurrentDirectoryA(size, path.data());
        if (length < size) {
            path.resize(length);
            break;
        }
        size = length;
    }
    // A working folder that has no path any more (it was removed) is still named by ".",
    // so a path built from it reaches no other folder.
    return path.empty() ? std::string(".") : path;
}

int ReadAttributeWord(const std::string& name)
{
    return static_cast<int>(GetFileAttributesA(name.c_str()));
}

int WriteAttributeWord(const std::string& name, int word)
{
    if (SetFileAttributesA(name.c_str(), static_cast<DWORD>(word)))
        return 0;
    return static_cast<int>(GetLastError());
}

int DeleteEntry(const std::string& path)
{
    if (DeleteFileA(path.c_str()))
        return 0;
    return static_cast<int>(GetLastError());
}

std::string ErrorText(int code)
{
    return SysErrorMessage(static_cast<DWORD>(code));
}
