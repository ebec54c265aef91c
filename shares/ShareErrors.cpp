#include "shares/ShareErrors.h"

#include "platform/win32/posix/ErrorTable.h"

#include <cerrno>

namespace {

bool IsUnreachable(int error)
{
    switch (error) {
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EADDRNOTAVAIL:
        return true;
    default:
        return false;
    }
}

bool IsDisconnected(int error)
{
    switch (error) {
    case ECONNRESET:
    case ECONNABORTED:
    // The library's word for a share whose connection the server dropped.
    case ENETRESET:
    case EPIPE:
    case ENOTCONN:
    case ESHUTDOWN:
        return true;
    default:
        return false;
    }
}

}

DWORD ShareErrorCode(int error, ShareReach reach)
{
    if (reach == ShareReach::NotLoggedOn) {
        // The library reports a logon that the server refused as access denied, and a
        // name it could not resolve as an invalid argument.
        if (error == EACCES || error == EPERM)
            return ERROR_LOGON_FAILURE;
        if (error == EINVAL || error == ETIMEDOUT || IsUnreachable(error))
            return ERROR_BAD_NETPATH;
    }
    if (reach == ShareReach::LoggedOn && error == ENOENT)
        return ERROR_BAD_NET_NAME;
    if (error == ETIMEDOUT)
        return ERROR_SEM_TIMEOUT;
    if (IsDisconnected(error) || IsUnreachable(error))
        return ERROR_NETNAME_DELETED;
    // A server's sharing violation reaches the library's caller as EBUSY.
    if (error == EBUSY)
        return ERROR_SHARING_VIOLATION;
    return ErrorFromErrno(error);
}

bool IsServerLost(int error)
{
    return error == ETIMEDOUT || IsDisconnected(error) || IsUnreachable(error);
}
