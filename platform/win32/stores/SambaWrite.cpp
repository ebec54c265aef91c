#include "platform/win32/stores/SambaWrite.h"

#include "platform/win32/stores/ModeChange.h"
#include "platform/win32/stores/SambaRecord.h"
#include "platform/win32/stores/SambaStore.h"

#include <cerrno>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

int StoreValue(const char* path, const std::string& value)
{
    return lsetxattr(path, sambaAttributeName, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

}

SambaWrite::SambaWrite(const char* path, const struct stat& seen)
    : m_path(path)
    , m_seen(seen)
{
}

int SambaWrite::Plan(DWORD word)
{
    int readError = ReadSambaValue(m_path, false, m_oldValue);
    if (readError != 0 && readError != ENODATA)
        return readError;
    m_hadValue = readError == 0;

    DWORD stored = word & sambaWriteMask;
    std::optional<SambaRecord> old = m_hadValue ? SambaRecord::Parse(m_oldValue) : std::nullopt;
    m_newValue = old ? old->Rebuilt(stored) : SambaRecord::BareForm(stored);

    // Read only on a regular file is also its mode: setting it takes every write bit,
    // clearing it gives the owner's back to a file that has none.
    m_oldMode = m_seen.st_mode & 07777;
    m_newMode = m_oldMode;
    if (S_ISREG(m_seen.st_mode)) {
        if (stored & FILE_ATTRIBUTE_READONLY)
            m_newMode &= ~anyWrite;
        else if ((m_oldMode & anyWrite) == 0)
            m_newMode |= S_IWUSR;
    }

    // Without the owner write bit, the owner gets it for the record's sake (taking the
    // final mode at once when that has it), and the final mode comes afterwards.
    m_recordMode = m_oldMode;
    if (Needed(Record) && (m_oldMode & S_IWUSR) == 0 && geteuid() == m_seen.st_uid)
        m_recordMode = (m_newMode & S_IWUSR) ? m_newMode : (m_oldMode | S_IWUSR);
    return 0;
}

int SambaWrite::Apply() const
{
    for (int step = 0; step < StepCount; ++step) {
        if (!Needed(Step(step)))
            continue;
        int error = Do(Step(step));
        if (error != 0) {
            while (step-- > 0) {
                if (Needed(Step(step)))
                    Undo(Step(step));
            }
            return error;
        }
    }
    return 0;
}

bool SambaWrite::Needed(Step step) const
{
    switch (step) {
    case RecordMode:
        return m_recordMode != m_oldMode;
    case Record:
        return !m_hadValue || m_newValue != m_oldValue;
    case FinalMode:
        return m_newMode != m_recordMode;
    case StepCount:
        break;
    }
    return false;
}

int SambaWrite::Do(Step step) const
{
    switch (step) {
    case RecordMode:
        return ChangeMode(m_path, m_seen, m_recordMode);
    case Record:
        return StoreValue(m_path, m_newValue);
    case FinalMode:
        return ChangeMode(m_path, m_seen, m_newMode);
    case StepCount:
        break;
    }
    return 0;
}

void SambaWrite::Undo(Step step) const
{
    switch (step) {
    case RecordMode:
        ChangeMode(m_path, m_seen, m_oldMode);
        break;
    case Record:
        // The attribute is removed only to undo a write on an entry that had none.
        if (m_hadValue)
            StoreValue(m_path, m_oldValue);
        else
            lremovexattr(m_path, sambaAttributeName);
        break;
    case FinalMode:
    case StepCount:
        break;
    }
}
