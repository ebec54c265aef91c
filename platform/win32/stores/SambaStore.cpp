#include "platform/win32/stores/SambaStore.h"

#include "platform/win32/stores/SambaRecord.h"
#include "platform/win32/stores/SambaWrite.h"

#include <cerrno>
#include <optional>
#include <sys/xattr.h>

namespace {

// The bits taken from a stored value.
constexpr DWORD readMask = sambaWriteMask | FILE_ATTRIBUTE_OFFLINE;

}

int ReadSambaValue(const char* path, bool followLink, std::string& value)
{
    auto get = followLink ? getxattr : lgetxattr;
    // Every value Samba or Wine writes fits here, so one call is the usual cost.
    char small[256];
    ssize_t length = get(path, sambaAttributeName, small, sizeof small);
    if (length >= 0) {
        value.assign(small, static_cast<size_t>(length));
        return 0;
    }
    while (errno == ERANGE) {
        ssize_t size = get(path, sambaAttributeName, nullptr, 0);
        if (size < 0)
            break;
        value.resize(static_cast<size_t>(size));
        length = get(path, sambaAttributeName, value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<size_t>(length));
            return 0;
        }
    }
    return errno;
}

DWORD SambaWord(const char* path, bool followLink, const struct stat& st)
{
    DWORD word = 0;
    // Only regular files and folders can carry user attributes on Linux.
    std::string value;
    if ((S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && ReadSambaValue(path, followLink, value) == 0) {
        if (std::optional<SambaRecord> parsed = SambaRecord::Parse(value))
            word = parsed->Word() & readMask;
    }
    if (S_ISREG(st.st_mode) && (st.st_mode & anyWrite) == 0)
        word |= FILE_ATTRIBUTE_READONLY;
    return word;
}

int WriteSambaWord(const char* path, const struct stat& st, DWORD word)
{
    SambaWrite write(path, st);
    int error = write.Plan(word);
    return error != 0 ? error : write.Apply();
}
