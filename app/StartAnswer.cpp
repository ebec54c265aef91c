#include "app/StartAnswer.h"

#include <algorithm>
#include <string_view>

namespace {

const char* const HelpText = "Usage: attribox\n"
                             "Open a window that lists the entries of the working folder and shows and\n"
                             "changes their DOS attributes, kept where Samba and Wine keep them.\n"
                             "\n"
                             "      --help      display this help and exit\n"
                             "      --version   output version information and exit\n"
                             "\n"
                             "Exit status: 0 when the window is closed, 2 when there is no display to show\n"
                             "it on.\n";

#ifndef _WIN32

bool IsSet(const EnvironmentReader& environment, const char* name)
{
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

// The platforms the toolkit is asked for, each name without its options: the value of a
// -platform argument (which wins, as the toolkit takes it) or of QT_QPA_PLATFORM, which may
// list several to try in turn ("wayland;xcb").
std::vector<std::string> AskedPlatforms(const std::vector<std::string>& arguments, const EnvironmentReader& environment)
{
    std::string asked;
    const char* variable = environment("QT_QPA_PLATFORM");
    if (variable != nullptr)
        asked = variable;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            asked = arguments[i + 1];
    }
    std::vector<std::string> names;
    std::string_view rest = asked;
    while (!rest.empty()) {
        std::string_view entry = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

// What is missing for the windows, in the words of the line that says so; empty when a
// display is there, or when one of the asked platforms needs none (offscreen, a frame
// buffer, a VNC server).
std::string MissingDisplay(const std::vector<std::string>& arguments, const EnvironmentReader& environment)
{
    bool x = IsSet(environment, "DISPLAY");
    bool wayland = IsSet(environment, "WAYLAND_DISPLAY");
    std::vector<std::string> platforms = AskedPlatforms(arguments, environment);
    if (platforms.empty())
        return x || wayland ? "" : "neither DISPLAY nor WAYLAND_DISPLAY is set";
    bool wantsX = false;
    bool wantsWayland = false;
    for (const std::string& name : platforms) {
        if (name == "xcb") {
            if (x)
                return "";
            wantsX = true;
        } else if (name.starts_with("wayland")) {
            if (wayland)
                return "";
            wantsWayland = true;
        } else {
            return "";
        }
    }
    if (wantsX && wantsWayland)
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return wantsX ? "DISPLAY is not set" : "WAYLAND_DISPLAY is not set";
}

#endif

}

std::optional<StartAnswer> AnswerInsteadOfWindows(const std::vector<std::string>& arguments, const EnvironmentReader& environment)
{
    for (const std::string& argument : arguments) {
        if (argument == "--help")
            return StartAnswer { 0, HelpText, "" };
        if (argument == "--version")
            return StartAnswer { 0, "attribox " ATTRIBOX_VERSION "\n", "" };
    }
#ifdef _WIN32
    // Windows always has its desktop to show the windows on.
    (void)environment;
#else
    std::string missing = MissingDisplay(arguments, environment);
    if (!missing.empty()) {
        return StartAnswer { 2, "",
            "attribox: there is no display to show the window on (" + missing
                + "): run it in a desktop session, over \"ssh -X\" from one, or on a virtual display"
                  " with \"xvfb-run -a attribox\" (Debian packages xvfb and xauth).\n" };
    }
#endif
    return std::nullopt;
}
