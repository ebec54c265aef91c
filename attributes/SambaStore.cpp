#include "attributes/SambaStore.h"

#include "attributes/PinnedEntry.h"
#include "attributes/SambaRecord.h"

#include <cerrno>
#include <optional>

int ReadSambaValue(const PinnedEntry& entry, std::string& value)
{
    // Every value Samba or Wine writes fits here, so one call is the usual cost.
    char small[256];
    ssize_t length = entry.GetAttribute(sambaAttributeName, small, sizeof small);
    if (length >= 0) {
        value.assign(small, static_cast<size_t>(length));
        return 0;
    }
    while (errno == ERANGE) {
        ssize_t size = entry.GetAttribute(sambaAttributeName, nullptr, 0);
        if (size < 0)
            break;
        value.resize(static_cast<size_t>(size));
        length = entry.GetAttribute(sambaAttributeName, value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<size_t>(length));
            return 0;
        }
    }
    return errno;
}

int SambaWord(const struct stat& st, int valueError, const std::string& value, DWORD& word)
{
    word = 0;
    if (valueError == 0) {
        std::optional<std::uint32_t> stored;
        if (std::optional<SambaRecord> parsed = SambaRecord::Parse(value))
            stored = parsed->Word();
        else
            stored = SambaRecord::LeadingWord(value);
        if (!stored)
            return unparsedValue;
        word = *stored & sambaWriteMask;
    } else if (valueError != ENODATA && valueError != ENOTSUP) {
        return valueError;
    }
    if (S_ISREG(st.st_mode) && (st.st_mode & anyWrite) == 0)
        word |= FILE_ATTRIBUTE_READONLY;
    return 0;
}
