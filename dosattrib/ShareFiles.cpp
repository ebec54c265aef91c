#include "dosattrib/ShareFiles.h"

#include "platform/win32/Windows.h"
#include "shares/ShareClient.h"
#include "shares/ShareLogon.h"
#include "shares/SharePath.h"
#include "shares/ShareWalk.h"

#include <optional>

ShareFiles::ShareFiles(const CommandLine& line, RunReport& report)
    : m_line(line)
    , m_report(report)
{
}

ShareFiles::~ShareFiles() = default;

bool ShareFiles::IsSharePath(const std::string& path)
{
    return SharePath::IsSharePath(path);
}

bool ShareFiles::Prepare()
{
    m_logon = std::make_unique<ShareLogon>();
    std::string error;
    if (!m_logon->Load(m_line.User(), m_line.AuthenticationFile(), error)) {
        m_report.FailWith(m_line.AuthenticationFile(), error);
        return false;
    }
    m_client = std::make_unique<ShareClient>(*m_logon);
    return true;
}

void ShareFiles::DoNamed(const std::string& path)
{
    std::optional<SharePath> share = SharePath::Parse(path);
    if (!share) {
        m_report.Fail(path, ERROR_INVALID_NAME);
        return;
    }
    ShareEntry entry;
    if (int error = m_client->LookAt(*share, entry); error != 0) {
        m_report.Fail(path, error);
        return;
    }
    auto word = static_cast<DWORD>(entry.word);
    bool enterable = (word & FILE_ATTRIBUTE_DIRECTORY) != 0 && (word & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    if (m_line.Recursive() && enterable) {
        if (m_line.Folders())
            DoEntry(*share, entry.word);
        Walk(*share);
        return;
    }
    DoEntry(*share, entry.word);
}

void ShareFiles::DoEntry(const SharePath& path, int word)
{
    if (!m_line.ChangesAttributes()) {
        m_report.Show(path.Shown(), word);
        return;
    }
    int current = word & ~FILE_ATTRIBUTE_NORMAL;
    int changed = m_line.Changed(current);
    if (changed == current)
        return;
    // A reparse point is written through to what it leads to, so it is not written at
    // all, as a local link is not.
    if ((static_cast<DWORD>(word) & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        m_report.Fail(path.Shown(), ERROR_ACCESS_DENIED);
        return;
    }
    if (int error = m_client->SetWord(path, changed); error != 0)
        m_report.Fail(path.Shown(), error);
}

void ShareFiles::Walk(const SharePath& start)
{
    ShareWalk walk(*m_client, start, m_line.Recursive());
    ShareWalkItem item;
    while (walk.Next(item)) {
        switch (item.kind) {
        case ShareWalkItem::Kind::Unreadable:
            m_report.Fail(item.path.Shown(), item.error);
            break;
        case ShareWalkItem::Kind::File:
            DoEntry(item.path, item.word);
            break;
        case ShareWalkItem::Kind::Folder:
        case ShareWalkItem::Kind::Link:
            if (m_line.Folders())
                DoEntry(item.path, item.word);
            break;
        }
    }
}
