#pragma once

#include "platform/rtl/Exception.h"

#include <string>

// A stored form that cannot be read or loaded. The message names the file and, where one
// is known, the line: "Unit1.dfm:12: expected '='".
class EFormError : public Exception {
public:
    EFormError(const std::string& fileName, int line, const std::string& problem);

    const std::string& FileName() const { return m_fileName; }
    int Line() const { return m_line; }

private:
    std::string m_fileName;
    int m_line { 0 };
};
