#include "platform/win32/posix/ErrorTable.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(ErrorTable, ErrnoValuesMapToTheirCodes)
{
    const std::pair<int, DWORD> cases[] = {
        { ENOENT, ERROR_FILE_NOT_FOUND },
        { ENOTDIR, ERROR_PATH_NOT_FOUND },
        { EACCES, ERROR_ACCESS_DENIED },
        { EPERM, ERROR_ACCESS_DENIED },
        { ENOTSUP, ERROR_NOT_SUPPORTED },
        { EROFS, ERROR_WRITE_PROTECT },
        { ENOSPC, ERROR_DISK_FULL },
        { EDQUOT, ERROR_DISK_FULL },
        { ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE },
        { ENOTEMPTY, ERROR_DIR_NOT_EMPTY },
        { EBUSY, ERROR_BUSY },
        { ENOMEM, ERROR_NOT_ENOUGH_MEMORY },
        { EBADF, ERROR_INVALID_HANDLE },
        { EINVAL, ERROR_INVALID_PARAMETER },
        { E2BIG, ERROR_EAS_DIDNT_FIT },
        { EBADMSG, ERROR_EA_LIST_INCONSISTENT },
        { EXDEV, ERROR_GEN_FAILURE },
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(ErrorFromErrno(error), code) << "errno " << error;
}

TEST(ErrorTable, MessagesAreTheSystemsOwnAndEndInAFullStop)
{
    EXPECT_EQ(SysErrorMessage(ERROR_ACCESS_DENIED), "Access is denied.");
    EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.");
    EXPECT_EQ(SysErrorMessage(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified.");
    EXPECT_EQ(SysErrorMessage(ERROR_NOT_SUPPORTED), "The request is not supported.");
    EXPECT_EQ(SysErrorMessage(ERROR_WRITE_PROTECT), "The media is write protected.");
    EXPECT_EQ(SysErrorMessage(ERROR_DISK_FULL), "There is not enough space on the disk.");
    // A record that may not grow, not a device that fails.
    EXPECT_EQ(SysErrorMessage(ERROR_EAS_DIDNT_FIT), "The extended attributes did not fit in the buffer.");
    // A stored value that this program cannot parse, and so never replaces.
    EXPECT_EQ(SysErrorMessage(ERROR_EA_LIST_INCONSISTENT), "The extended attributes are inconsistent.");
    EXPECT_EQ(SysErrorMessage(ERROR_NO_MORE_FILES), "There are no more files.");

    const DWORD codes[] = {
        ERROR_SUCCESS,
        ERROR_TOO_MANY_OPEN_FILES,
        ERROR_INVALID_HANDLE,
        ERROR_NOT_ENOUGH_MEMORY,
        ERROR_GEN_FAILURE,
        ERROR_SHARING_VIOLATION,
        ERROR_INVALID_PARAMETER,
        ERROR_INVALID_NAME,
        ERROR_DIR_NOT_EMPTY,
        ERROR_BUSY,
        ERROR_FILENAME_EXCED_RANGE,
        ERROR_CANT_RESOLVE_FILENAME,
    };
    for (DWORD code : codes) {
        std::string text = SysErrorMessage(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.back(), '.') << code;
    }
    // A code without a text of its own is named by its number, as the system does.
    EXPECT_EQ(SysErrorMessage(99999), "Error 99999");
}
