#include "attributes/SambaStore.h"

#include "attributes/SambaRecord.h"

#include <cerrno>
#include <optional>

int ReadSambaValue(EntryAt entry, bool followLink, std::string& value)
{
    // Every value Samba or Wine writes fits here, so one call is the usual cost.
    char small[256];
    ssize_t length = GetEntryAttribute(entry, sambaAttributeName, small, sizeof small, followLink);
    if (length >= 0) {
        value.assign(small, static_cast<size_t>(length));
        return 0;
    }
    while (errno == ERANGE) {
        ssize_t size = GetEntryAttribute(entry, sambaAttributeName, nullptr, 0, followLink);
        if (size < 0)
            break;
        value.resize(static_cast<size_t>(size));
        length = GetEntryAttribute(entry, sambaAttributeName, value.data(), value.size(), followLink);
        if (length >= 0) {
            value.resize(static_cast<size_t>(length));
            return 0;
        }
    }
    return errno;
}

DWORD SambaWord(const struct stat& st, int valueError, const std::string& value)
{
    DWORD word = 0;
    if (valueError == 0) {
        if (std::optional<SambaRecord> parsed = SambaRecord::Parse(value))
            word = parsed->Word() & sambaWriteMask;
    }
    if (S_ISREG(st.st_mode) && (st.st_mode & anyWrite) == 0)
        word |= FILE_ATTRIBUTE_READONLY;
    return word;
}
