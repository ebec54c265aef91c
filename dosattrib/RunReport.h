#pragma once

#include <ostream>
#include <string>

// What a run writes: a listing line for each entry shown, and for each failure one line
// on the error stream with the path and the system's text for the error.
class RunReport {
public:
    RunReport(std::ostream& out, std::ostream& err);

    void Show(const std::string& path, int word);
    void Fail(const std::string& path, int error);
    // A failure whose reason is the program's own text rather than an error code's.
    void FailWith(const std::string& path, const std::string& reason);
    // A search pattern that matched no entry, a failure in attrib's words.
    void NothingMatched(const std::string& pattern);
    bool Failed() const { return m_failed; }

private:
    void FailLine(const std::string& line);

    std::ostream& m_out;
    std::ostream& m_err;
    bool m_failed { false };
};
