#include "dosattrib/RunReport.h"

#include "core/file_access.h"
#include "dosattrib/AttributeLetters.h"
#include "dosattrib/EscapedName.h"

RunReport::RunReport(std::ostream& out, std::ostream& err)
    : m_out(out)
    , m_err(err)
{
}

void RunReport::Show(const std::string& path, int word)
{
    m_out << AttributeLetters(word) << ' ' << EscapedName(path) << '\n';
}

void RunReport::Fail(const std::string& path, int error)
{
    FailWith(path, ErrorText(error));
}

void RunReport::FailWith(const std::string& path, const std::string& reason)
{
    FailLine(EscapedName(path) + ": " + reason);
}

void RunReport::NothingMatched(const std::string& pattern)
{
    FailLine("File not found - " + EscapedName(pattern));
}

void RunReport::FailLine(const std::string& line)
{
    m_failed = true;
    // The listing so far goes out first, so that a reader of both streams on one
    // terminal sees the failure where it happened.
    m_out.flush();
    m_err << "dosattrib: " << line << '\n';
}
