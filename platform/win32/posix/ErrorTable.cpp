#include "platform/win32/posix/ErrorTable.h"

#include <array>
#include <cerrno>
#include <string>

namespace {

struct ErrorRow {
    DWORD code;
    const char* text;
    std::array<int, 4> errnos;
};

// Every error code this layer reports, its system message text, and the errno values
// that map to it. An errno of 0 ends a row's list.
constexpr ErrorRow errorTable[] = {
    { ERROR_SUCCESS, "The operation completed successfully.", { 0 } },
    { ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.", { ENOENT } },
    { ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.", { ENOTDIR } },
    { ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file.", { EMFILE, ENFILE } },
    { ERROR_ACCESS_DENIED, "Access is denied.", { EACCES, EPERM, EISDIR } },
    { ERROR_INVALID_HANDLE, "The handle is invalid.", { EBADF } },
    { ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command.",
        { ENOMEM } },
    { ERROR_NO_MORE_FILES, "There are no more files.", { 0 } },
    { ERROR_WRITE_PROTECT, "The media is write protected.", { EROFS } },
    { ERROR_GEN_FAILURE, "A device attached to the system is not functioning.", { EIO } },
    { ERROR_SHARING_VIOLATION,
        "The process cannot access the file because it is being used by another process.", { ETXTBSY } },
    { ERROR_NOT_SUPPORTED, "The request is not supported.", { ENOTSUP, EOPNOTSUPP } },
    // The network's own codes, which a share's client reports.
    { ERROR_BAD_NETPATH, "The network path was not found.", { 0 } },
    { ERROR_NETNAME_DELETED, "The specified network name is no longer available.", { 0 } },
    { ERROR_BAD_NET_NAME, "The network name cannot be found.", { 0 } },
    { ERROR_SEM_TIMEOUT, "The semaphore timeout period has expired.", { 0 } },
    { ERROR_LOGON_FAILURE, "The user name or password is incorrect.", { 0 } },
    { ERROR_INVALID_PARAMETER, "The parameter is incorrect.", { EINVAL } },
    { ERROR_DISK_FULL, "There is not enough space on the disk.", { ENOSPC, EDQUOT } },
    { ERROR_EAS_DIDNT_FIT, "The extended attributes did not fit in the buffer.", { E2BIG } },
    { ERROR_EA_LIST_INCONSISTENT, "The extended attributes are inconsistent.", { EBADMSG } },
    { ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect.", { EILSEQ } },
    { ERROR_DIR_NOT_EMPTY, "The directory is not empty.", { ENOTEMPTY } },
    { ERROR_BUSY, "The requested resource is in use.", { EBUSY } },
    { ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long.", { ENAMETOOLONG } },
    { ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system.", { ELOOP } },
};

}

DWORD ErrorFromErrno(int error)
{
    for (const ErrorRow& row : errorTable) {
        for (int value : row.errnos) {
            if (value == 0)
                break;
            if (value == error)
                return row.code;
        }
    }
    return ERROR_GEN_FAILURE;
}

std::string SysErrorMessage(DWORD errorCode)
{
    for (const ErrorRow& row : errorTable) {
        if (row.code == errorCode)
            return row.text;
    }
    return "Error " + std::to_string(errorCode);
}
