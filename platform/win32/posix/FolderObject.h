#pragma once

#include "platform/win32/Windows.h"

#include <memory>
#include <sys/types.h>

// A folder held open for a walk, with the identity of each folder it was reached from,
// so that going back up by ".." can tell whether it still reaches the same folder.
struct FolderObject {
    struct Identity {
        Identity(dev_t device, ino_t inode, std::shared_ptr<Identity> parent);
        ~Identity();
        Identity(const Identity&) = delete;
        Identity& operator=(const Identity&) = delete;

        dev_t device { 0 };
        ino_t inode { 0 };
        std::shared_ptr<Identity> parent {};
    };

    ~FolderObject();

    // The folder a HANDLE of OpenFolderA stands for; nullptr for no handle.
    static FolderObject* Of(HANDLE hFolder)
    {
        if (hFolder == nullptr || hFolder == INVALID_HANDLE_VALUE)
            return nullptr;
        return static_cast<FolderObject*>(hFolder);
    }

    int fd { -1 };
    // Whether fd may be read for a listing; a folder that may only be searched is held
    // by a descriptor that names it.
    bool readable { false };
    std::shared_ptr<Identity> self {};
};
