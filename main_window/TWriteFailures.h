#pragma once

#include <string>
#include <vector>

// The failed writes of one pass over every listed name, told to the user as one failure:
// how many of the names failed and the first few of them with their reasons.
class TWriteFailures {
public:
    // Notes the result of writing to name: 0, or the Win32 error code.
    void Add(const std::string& name, int error);

    // Raises one failure naming the first failed names, when any write of the pass failed.
    void RaiseIfAny(int written) const;

private:
    struct Failure {
        std::string name;
        int error { 0 };
    };

    static constexpr size_t m_namedAtMost { 3 };
    std::vector<Failure> m_named;
    int m_count { 0 };
};
