#pragma once

#include "core/folder_walk.h"
#include "dosattrib/CommandLine.h"
#include "dosattrib/RunReport.h"

#include <memory>
#include <ostream>
#include <string>

class ShareFiles;

// One run over the files a command line names: each is shown as a listing line, or has
// the asked bits set and cleared, and each failure is one line on the error stream with
// the path and the system's text for the error, after which the other files are done. A
// file whose last part holds a wildcard and names no entry is a search pattern: the entries
// of its folder that it matches are done, and with --recursive those of the folders below.
class AttributeCommand {
public:
    AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err);
    ~AttributeCommand();

    // True when every file was done.
    bool Run();

private:
    void DoNamed(const std::string& path);
    bool DoPattern(const std::string& path);
    // Reads the walk that start gives of path top to bottom: false when it met no entry to
    // do and no failure.
    bool Do(const std::string& path, TFolderWalk::TStart start, const TWalkOptions& options);

    const CommandLine& m_line;
    TWalkOptions m_options;
    RunReport m_report;
#ifndef _WIN32
    // The files on shares, when the run names any; on Windows the system's own calls
    // reach a UNC path as any other.
    std::unique_ptr<ShareFiles> m_shares;
#endif
};
