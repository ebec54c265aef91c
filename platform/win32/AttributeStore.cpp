#include "platform/win32/AttributeStore.h"

#include "platform/win32/DosAttrib.h"
#include "platform/win32/ErrorTable.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// fchmodat2 came with Linux 6.6, after the C library headers this builds with.
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

namespace {

constexpr const char* attributeName = "user.DOSATTRIB";

// The bits taken from a stored value, and the bits written to one.
constexpr DWORD readMask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
    | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_OFFLINE;
constexpr DWORD writeMask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
    | FILE_ATTRIBUTE_ARCHIVE;

constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Reads the whole stored value into value. Returns 0 or the errno of the failure,
// ENODATA when the entry has no value.
int ReadValue(const char* path, bool followLink, std::string& value)
{
    auto get = followLink ? getxattr : lgetxattr;
    // Every value Samba or Wine writes fits here, so one call is the usual cost.
    char small[256];
    ssize_t length = get(path, attributeName, small, sizeof small);
    if (length >= 0) {
        value.assign(small, static_cast<size_t>(length));
        return 0;
    }
    while (errno == ERANGE) {
        ssize_t size = get(path, attributeName, nullptr, 0);
        if (size < 0)
            break;
        value.resize(static_cast<size_t>(size));
        length = get(path, attributeName, value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<size_t>(length));
            return 0;
        }
    }
    return errno;
}

// Only regular files and folders can carry user attributes on Linux.
bool CanHoldValue(const struct stat& st)
{
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

DWORD StoredWord(const char* path, bool followLink, const struct stat& st)
{
    if (!CanHoldValue(st))
        return 0;
    std::string value;
    if (ReadValue(path, followLink, value) != 0)
        return 0;
    std::optional<DosAttrib> parsed = DosAttrib::Parse(value);
    return parsed ? parsed->Word() & readMask : 0;
}

DWORD WordOf(const struct stat& st, DWORD stored, DWORD hidden)
{
    DWORD word = stored | hidden;
    if (S_ISREG(st.st_mode) && (st.st_mode & anyWrite) == 0)
        word |= FILE_ATTRIBUTE_READONLY;
    if (S_ISDIR(st.st_mode))
        word |= FILE_ATTRIBUTE_DIRECTORY;
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

// Sets the mode of the entry at path, provided the name still names the entry that
// seen describes. The entry is opened without following a link and changed through
// that descriptor, so a link put in its place in the meantime is never followed. A
// kernel older than fchmodat2 is reached through the descriptor's name in /proc.
// Returns 0 or an errno value.
int ChangeMode(const char* path, const struct stat& seen, mode_t mode)
{
    int fd = open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat now;
    if (fstat(fd, &now) != 0)
        error = errno;
    else if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino)
        error = ENOENT;
    else if (syscall(SYS_fchmodat2, fd, "", mode, AT_EMPTY_PATH) != 0) {
        error = errno;
        if (error == ENOSYS)
            error = chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode) == 0 ? 0 : errno;
    }
    close(fd);
    return error;
}

}

bool IsDotName(std::string_view name)
{
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

bool ReadEntryWord(int dirFd, const char* statName, const char* xattrPath, std::string_view ownName,
    DWORD& word)
{
    struct stat st;
    if (fstatat(dirFd, statName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    DWORD hidden = IsDotName(ownName) ? FILE_ATTRIBUTE_HIDDEN : 0;
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (fstatat(dirFd, statName, &target, 0) != 0)
            word = FILE_ATTRIBUTE_REPARSE_POINT | hidden;
        else if (S_ISDIR(target.st_mode))
            word = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | hidden;
        else
            word = WordOf(target, StoredWord(xattrPath, true, target), hidden);
        return true;
    }
    word = WordOf(st, StoredWord(xattrPath, false, st), hidden);
    return true;
}

DWORD WriteEntryWord(const char* path, DWORD word)
{
    struct stat st;
    if (lstat(path, &st) != 0)
        return PathErrorFromErrno(errno, path);
    // Linux keeps no user attributes on links, FIFOs, sockets or devices, and a link
    // is never followed for a write.
    if (!CanHoldValue(st))
        return ERROR_ACCESS_DENIED;

    std::string oldValue;
    int readError = ReadValue(path, false, oldValue);
    if (readError != 0 && readError != ENODATA)
        return PathErrorFromErrno(readError, path);
    bool hadValue = readError == 0;

    DWORD stored = word & writeMask;
    std::optional<DosAttrib> old = hadValue ? DosAttrib::Parse(oldValue) : std::nullopt;
    std::string newValue = old ? old->Rebuilt(stored) : DosAttrib::BareForm(stored);

    mode_t oldMode = st.st_mode & 07777;
    mode_t newMode = oldMode;
    if (S_ISREG(st.st_mode)) {
        if (stored & FILE_ATTRIBUTE_READONLY)
            newMode &= ~anyWrite;
        else if ((oldMode & anyWrite) == 0)
            newMode |= S_IWUSR;
    }

    if (hadValue && oldValue == newValue) {
        if (newMode == oldMode)
            return ERROR_SUCCESS;
        int error = ChangeMode(path, st, newMode);
        return error == 0 ? ERROR_SUCCESS : PathErrorFromErrno(error, path);
    }

    // An owner may write a user attribute only while the owner write bit is set: when
    // it is not, give it for the write (or take the final mode now, if that has it)
    // and put the mode right afterwards.
    mode_t recordMode = oldMode;
    if ((oldMode & S_IWUSR) == 0 && geteuid() == st.st_uid)
        recordMode = (newMode & S_IWUSR) ? newMode : (oldMode | S_IWUSR);
    if (recordMode != oldMode) {
        int error = ChangeMode(path, st, recordMode);
        if (error != 0)
            return PathErrorFromErrno(error, path);
    }

    if (lsetxattr(path, attributeName, newValue.data(), newValue.size(), 0) != 0) {
        DWORD error = PathErrorFromErrno(errno, path);
        if (recordMode != oldMode)
            ChangeMode(path, st, oldMode);
        return error;
    }

    if (newMode != recordMode) {
        int modeError = ChangeMode(path, st, newMode);
        if (modeError != 0) {
            if (hadValue)
                lsetxattr(path, attributeName, oldValue.data(), oldValue.size(), 0);
            else
                lremovexattr(path, attributeName);
            if (recordMode != oldMode)
                ChangeMode(path, st, oldMode);
            return PathErrorFromErrno(modeError, path);
        }
    }
    return ERROR_SUCCESS;
}
