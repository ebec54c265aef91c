#include "attributes/SambaWrite.h"

#include "attributes/PinnedEntry.h"
#include "attributes/SambaRecord.h"
#include "attributes/SambaStore.h"
#include "attributes/WriteStepHook.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The process's umask, read where the kernel shows it without changing it.
mode_t ProcessUmask()
{
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned int mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// Clearing read only gives write back as Wine does: to the owner always, and to group
// and others where they may read, as the umask allows.
mode_t WithWriteGivenBack(mode_t mode)
{
    return mode | ((S_IWUSR | ((mode & (S_IRGRP | S_IROTH)) >> 1)) & ~ProcessUmask());
}

}

SambaWrite::SambaWrite(const struct stat& seen, const std::string* oldValue)
    : m_seen(seen)
    , m_oldValue(oldValue != nullptr ? *oldValue : std::string())
    , m_hadValue(oldValue != nullptr)
{
}

int SambaWrite::Plan(DWORD word)
{
    DWORD stored = word & sambaWriteMask;
    std::optional<SambaRecord> old = m_hadValue ? SambaRecord::Parse(m_oldValue) : std::nullopt;
    if (m_hadValue && !old)
        return unparsedValue;
    m_newValue = old ? old->Rebuilt(stored) : SambaRecord::BareForm(stored);

    // Read only on a regular file is also its mode: setting it takes every write bit,
    // clearing it gives write back to a file that has none.
    m_oldMode = m_seen.st_mode & 07777;
    m_newMode = m_oldMode;
    if (S_ISREG(m_seen.st_mode)) {
        if (stored & FILE_ATTRIBUTE_READONLY)
            m_newMode &= ~anyWrite;
        else if ((m_oldMode & anyWrite) == 0)
            m_newMode = WithWriteGivenBack(m_oldMode);
    }

    // Without the owner write bit, the owner gets it for the record's sake (taking the
    // final mode at once when that has it), and the final mode comes afterwards.
    m_recordMode = m_oldMode;
    if (Needed(Record) && (m_oldMode & S_IWUSR) == 0 && geteuid() == m_seen.st_uid)
        m_recordMode = (m_newMode & S_IWUSR) ? m_newMode : (m_oldMode | S_IWUSR);
    return 0;
}

int SambaWrite::Apply(const PinnedEntry& pinned) const
{
    for (int step = 0; step < StepCount; ++step) {
        if (!Needed(Step(step)))
            continue;
        RunWriteStepHook();
        int error = Do(pinned, Step(step));
        if (error != 0) {
            while (step-- > 0) {
                if (Needed(Step(step))) {
                    RunWriteStepHook();
                    Undo(pinned, Step(step));
                }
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

int SambaWrite::Do(const PinnedEntry& pinned, Step step) const
{
    switch (step) {
    case RecordMode:
        return pinned.ChangeMode(m_recordMode);
    case Record: {
        // Creating or replacing, as the look found, makes the write fail rather than
        // replace a value that another program wrote since, or bring back one it removed.
        int error = pinned.SetAttribute(sambaAttributeName, m_newValue, m_hadValue ? XATTR_REPLACE : XATTR_CREATE);
        return error == EEXIST || error == ENODATA ? ENOENT : error;
    }
    case FinalMode:
        return pinned.ChangeMode(m_newMode);
    case StepCount:
        break;
    }
    return 0;
}

void SambaWrite::Undo(const PinnedEntry& pinned, Step step) const
{
    switch (step) {
    case RecordMode:
        pinned.ChangeMode(m_oldMode);
        break;
    case Record:
        // The attribute is removed only to undo a write on an entry that had none.
        if (m_hadValue)
            pinned.SetAttribute(sambaAttributeName, m_oldValue, 0);
        else
            pinned.RemoveAttribute(sambaAttributeName);
        break;
    case FinalMode:
    case StepCount:
        break;
    }
}
