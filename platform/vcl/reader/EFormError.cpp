#include "platform/vcl/reader/EFormError.h"

namespace {

std::string Describe(const std::string& fileName, int line, const std::string& problem)
{
    if (line <= 0)
        return fileName + ": " + problem;
    return fileName + ":" + std::to_string(line) + ": " + problem;
}

}

EFormError::EFormError(const std::string& fileName, int line, const std::string& problem)
    : Exception(Describe(fileName, line, problem))
    , m_fileName(fileName)
    , m_line(line)
{
}
