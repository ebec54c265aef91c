#pragma once

#include "platform/win32/Windows.h"

#include <string>
#include <sys/stat.h>

class PinnedEntry;

// One change of an entry's Samba record and mode, worked out from what a look at the
// entry found, then applied step by step so that a step that fails undoes the ones
// before it and leaves the entry as it was.
class SambaWrite {
public:
    // The regular file or folder that seen describes, whose value is oldValue (nullptr
    // when it has none).
    SambaWrite(const struct stat& seen, const std::string* oldValue);

    // Works out the record and the mode that give the entry the word. Returns 0, or
    // unparsedValue (SambaStore.h) for an old value that this program cannot parse:
    // that value is never replaced.
    int Plan(DWORD word);

    // Makes the changes that Plan worked out on the entry, which pinned holds. Returns 0
    // or the errno of the step that failed, after undoing the steps before it.
    int Apply(const PinnedEntry& pinned) const;

private:
    // The steps of a write, in their order. An unprivileged owner may write a user
    // attribute only while the owner write bit is set, so the record may need a mode of
    // its own before the final mode is set.
    enum Step {
        RecordMode,
        Record,
        FinalMode,
        StepCount,
    };

    bool Needed(Step step) const;
    int Do(const PinnedEntry& pinned, Step step) const;
    void Undo(const PinnedEntry& pinned, Step step) const;

    struct stat m_seen { };
    std::string m_oldValue;
    std::string m_newValue;
    bool m_hadValue { false };
    mode_t m_oldMode { 0 };
    mode_t m_recordMode { 0 };
    mode_t m_newMode { 0 };
};
