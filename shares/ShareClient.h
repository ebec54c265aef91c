#pragma once

#include "shares/ShareEntry.h"
#include "shares/ShareErrors.h"
#include "shares/SharePath.h"

#include <map>
#include <string>
#include <vector>

class ShareLogon;
struct _SMBCCTX;

// The calls on shares that dosattrib makes, through Samba's client library (libsmbclient),
// which speaks SMB2/SMB3 with the signing and encryption the server asks for. Every
// failure comes back as a Win32 error code (ShareErrors.h). A server that stops
// answering or drops the connection is asked nothing more: every later call on it fails
// at once with the same code.
class ShareClient {
public:
    // How long the library waits for a server's answer before the call fails.
    static constexpr int timeoutMilliseconds = 10000;

    explicit ShareClient(ShareLogon& logon);
    ~ShareClient();
    ShareClient(const ShareClient&) = delete;
    ShareClient& operator=(const ShareClient&) = delete;

    // Reads the folder's entries, in the server's order, "." and ".." left out, from the
    // listing's own records (one request per block of entries); self, when given, gets
    // the folder's own entry ("."). 0, or the error code.
    int ReadFolder(const SharePath& folder, std::vector<ShareEntry>& entries, ShareEntry* self = nullptr);
    // The entry at path as its folder lists it. 0, or the error code.
    int LookAt(const SharePath& path, ShareEntry& entry);
    // Sets the attribute word of the entry at path. 0, or the error code.
    int SetWord(const SharePath& path, int word);
    // True once the server of path went away.
    bool IsLost(const SharePath& path) const { return m_lost.contains(ServerKey(path)); }

private:
    static void Authenticate(_SMBCCTX* context, const char* server, const char* share, char* workgroup,
        int workgroupLength, char* user, int userLength, char* password, int passwordLength);

    int Failed(const SharePath& path, int error);
    ShareReach ReachOf(const SharePath& path, int error);
    bool IsConnected(const SharePath& path, const std::string& share);
    static std::string ServerKey(const SharePath& path);

    ShareLogon& m_logon;
    _SMBCCTX* m_context { nullptr };
    // The servers that went away, each with the code their last call failed with.
    std::map<std::string, int> m_lost;
};
