#include "shares/ShareClient.h"

#include "shares/ShareLogon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libsmbclient.h>

namespace {

// The bits a client may set; the others (folder, compressed, encrypted, a reparse point)
// are the file system's own and are left out of a write, as Windows leaves them.
constexpr int settableBits = 0x1 | 0x2 | 0x4 | 0x20 | 0x100 | 0x1000 | 0x2000;
constexpr int folderBit = 0x10;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// A connection is taken as good until a call on it fails. The library's own check sends
// an echo first when the connection has been quiet for the length of its timeout, and a
// server that stopped answering then costs that wait, a new connection's wait and the
// call's own; the calls of a run follow one another, and a failed call ends the server's
// part of the run (ShareClient::Failed).
int KeepConnection(SMBCCTX*, SMBCSRV*)
{
    return 0;
}

void CopyInto(char* buffer, int length, const std::string& text)
{
    if (length <= 0)
        return;
    std::size_t size = std::min(text.size(), static_cast<std::size_t>(length - 1));
    std::memcpy(buffer, text.data(), size);
    buffer[size] = '\0';
}

}

ShareClient::ShareClient(ShareLogon& logon)
    : m_logon(logon)
    , m_context(smbc_new_context())
{
    if (m_context == nullptr)
        return;
    smbc_setOptionUserData(m_context, this);
    smbc_setFunctionAuthDataWithContext(m_context, Authenticate);
    // The library's messages, if any, go to standard error: standard output is the listing.
    smbc_setOptionDebugToStderr(m_context, 1);
    smbc_setDebug(m_context, 0);
    smbc_setTimeout(m_context, timeoutMilliseconds);
    smbc_setFunctionCheckServer(m_context, KeepConnection);
    // A logon that the server refuses is a failure, never a silent guest session instead.
    smbc_setOptionNoAutoAnonymousLogin(m_context, 1);
    smbc_setOptionUseKerberos(m_context, m_logon.HasKerberosTicket() ? 1 : 0);
    smbc_setOptionFallbackAfterKerberos(m_context, 1);
    // The user and domain are the context's own, so that every connection the library
    // makes or finds again is under them; the URL names another user where it has one.
    smbc_setUser(m_context, m_logon.User().c_str());
    if (!m_logon.Domain().empty())
        smbc_setWorkgroup(m_context, m_logon.Domain().c_str());
    if (smbc_init_context(m_context) == nullptr) {
        smbc_free_context(m_context, 1);
        m_context = nullptr;
    }
}

ShareClient::~ShareClient()
{
    if (m_context != nullptr)
        smbc_free_context(m_context, 1);
}

void ShareClient::Authenticate(_SMBCCTX* context, const char* server, const char*, char*, int, char* user, int,
    char* password, int passwordLength)
{
    auto* client = static_cast<ShareClient*>(smbc_getOptionUserData(context));
    CopyInto(password, passwordLength, client->m_logon.Password(user, server));
}

int ShareClient::ReadFolder(const SharePath& folder, std::vector<ShareEntry>& entries, ShareEntry* self)
{
    if (m_context == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (auto lost = m_lost.find(ServerKey(folder)); lost != m_lost.end())
        return lost->second;
    SMBCFILE* dir = smbc_getFunctionOpendir(m_context)(m_context, folder.Url().c_str());
    if (dir == nullptr)
        return Failed(folder, errno);
    smbc_readdirplus2_fn next = smbc_getFunctionReaddirPlus2(m_context);
    struct stat status { };
    while (const libsmb_file_info* info = next(m_context, dir, &status)) {
        ShareEntry entry { info->name, info->attrs, static_cast<std::uint64_t>(status.st_ino) };
        if (entry.name == ".") {
            if (self != nullptr)
                *self = std::move(entry);
        } else if (entry.name != "..") {
            entries.push_back(std::move(entry));
        }
    }
    smbc_getFunctionClosedir(m_context)(m_context, dir);
    return 0;
}

int ShareClient::LookAt(const SharePath& path, ShareEntry& entry)
{
    std::vector<ShareEntry> entries;
    if (path.IsShareRoot()) {
        ShareEntry self;
        self.word = -1;
        if (int error = ReadFolder(path, entries, &self); error != 0)
            return error;
        if (self.word < 0)
            return ERROR_FILE_NOT_FOUND;
        entry = std::move(self);
        return 0;
    }
    if (int error = ReadFolder(path.Parent(), entries); error != 0)
        return error;
    // The server matches names without regard to case, as Windows does; a name given in
    // another case than the listing's is the entry of that name alone.
    const ShareEntry* match = nullptr;
    int matches = 0;
    for (const ShareEntry& candidate : entries) {
        if (candidate.name == path.Leaf()) {
            entry = candidate;
            return 0;
        }
        if (SameNameIgnoringCase(candidate.name, path.Leaf())) {
            match = &candidate;
            ++matches;
        }
    }
    if (matches != 1)
        return ERROR_FILE_NOT_FOUND;
    entry = *match;
    return 0;
}

int ShareClient::SetWord(const SharePath& path, int word)
{
    if (m_context == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (auto lost = m_lost.find(ServerKey(path)); lost != m_lost.end())
        return lost->second;
    int kept = word & (settableBits | folderBit);
    int result = 0;
    if (kept == 0) {
        // The library sends a word of no bits as "normal", which a server takes as "no
        // change"; its mode call sends a file's empty word as it is. A mode with write
        // bits and no execute bits maps to no attribute at all.
        result = smbc_getFunctionChmod(m_context)(m_context, path.Url().c_str(), 0644);
    } else {
        char value[16];
        int length = std::snprintf(value, sizeof value, "0x%x", kept);
        result = smbc_getFunctionSetxattr(m_context)(m_context, path.Url().c_str(), "system.dos_attr.mode", value,
            static_cast<size_t>(length), 0);
    }
    if (result != 0)
        return Failed(path, errno);
    return 0;
}

int ShareClient::Failed(const SharePath& path, int error)
{
    DWORD code = ShareErrorCode(error, ReachOf(path, error));
    if (IsServerLost(error))
        m_lost.emplace(ServerKey(path), static_cast<int>(code));
    return static_cast<int>(code);
}

// A failure of the first call on a share may be the logon's or the share's rather than
// the entry's: the connections the library keeps tell which.
ShareReach ShareClient::ReachOf(const SharePath& path, int error)
{
    if (IsConnected(path, path.Share()))
        return ShareReach::Share;
    // The library tells a missing share by ENOENT, after the logon.
    if (error == ENOENT)
        return ShareReach::LoggedOn;
    if (error != EACCES && error != EPERM)
        return ShareReach::NotLoggedOn;
    // A refused logon and a refused share read alike; a session that the server's IPC$
    // share takes was set up with the same logon.
    struct stat status { };
    smbc_getFunctionStat(m_context)(m_context, path.ShareUrl("IPC$").c_str(), &status);
    return IsConnected(path, "IPC$") ? ShareReach::LoggedOn : ShareReach::NotLoggedOn;
}

bool ShareClient::IsConnected(const SharePath& path, const std::string& share)
{
    std::string user = path.User().empty() ? smbc_getUser(m_context) : path.User();
    // The URL carries a domain only with its user (SharePath::Url).
    std::string workgroup = path.User().empty() || path.Domain().empty() ? smbc_getWorkgroup(m_context) : path.Domain();
    return smbc_getFunctionGetCachedServer(m_context)(m_context, path.Server().c_str(), share.c_str(),
               workgroup.c_str(), user.c_str())
        != nullptr;
}

std::string ShareClient::ServerKey(const SharePath& path)
{
    return path.Server() + ':' + std::to_string(path.Port());
}
