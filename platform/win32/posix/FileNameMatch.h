#pragma once

#include <string_view>

// True when name matches a search pattern: "*" matches any run of bytes, "?" one byte,
// and every other byte itself, case-sensitively as the file system compares names.
// "*.*" matches every name, as it does on Windows, with or without a dot.
bool FileNameMatches(std::string_view pattern, std::string_view name);
