#pragma once

#include <string>

// The texts of --help and --version.
std::string HelpText();
std::string VersionText();

// The line that follows a usage error.
std::string TryHelpText();
