#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the window program answers instead of opening its windows: the text of --help or
// --version on the standard output with status 0, or, when there is no display to show
// the windows on, one line on the error output saying what is missing, with status 2.
struct StartAnswer {
    int status { 0 };
    std::string out;
    std::string err;
};

// Reads a variable of the environment: nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The answer to the arguments (argv without the program's name) in the environment, or
// none when the windows open. The first of --help and --version wins; every other argument
// is left to the toolkit, as is a platform it is asked for (QT_QPA_PLATFORM, -platform)
// that shows no windows on a display.
std::optional<StartAnswer> AnswerInsteadOfWindows(const std::vector<std::string>& arguments, const EnvironmentReader& environment);
