#pragma once

#include "dosattrib/CommandLine.h"
#include "dosattrib/RunReport.h"

#include <memory>
#include <string>

class ShareClient;
class ShareLogon;
class SharePath;

// The files of a run that are on shares (a UNC path or an smb:// URL), done as local
// files are: the same signs, listing, walk, failure lines and exit status, through the
// share client. The logon is made once, for the first share.
class ShareFiles {
public:
    ShareFiles(const CommandLine& line, RunReport& report);
    ~ShareFiles();

    static bool IsSharePath(const std::string& path);
    // Takes the logon the options give; false, after one failure line, when it cannot
    // be had (an authentication file that cannot be read or that others may read).
    bool Prepare();
    void DoNamed(const std::string& path);

private:
    void DoEntry(const SharePath& path, int word);
    void Walk(const SharePath& start);

    const CommandLine& m_line;
    RunReport& m_report;
    std::unique_ptr<ShareLogon> m_logon;
    std::unique_ptr<ShareClient> m_client;
};
