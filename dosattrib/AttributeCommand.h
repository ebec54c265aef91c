#pragma once

#include "dosattrib/CommandLine.h"

#include <ostream>
#include <string>

class TFolderWalk;
struct TWalkOptions;

// One run over the files a command line names: each is shown as a listing line, or has
// the asked bits set and cleared, and each failure is one line on the error stream with
// the path and the system's text for the error, after which the other files are done.
class AttributeCommand {
public:
    AttributeCommand(const CommandLine& line, std::ostream& out, std::ostream& err);

    // True when every file was done.
    bool Run();

private:
    // Walks the file at path, or the working folder when path is nullptr.
    void Do(const TWalkOptions& options, const std::string* path);
    void Do(TFolderWalk& walk);
    void Fail(const std::string& path, int error);

    const CommandLine& m_line;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_failed { false };
};
