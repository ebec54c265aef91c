#include "app/StartAnswer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

EnvironmentReader EnvironmentOf(const std::map<std::string, std::string>& variables)
{
    return [variables](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

}

TEST(StartAnswer, TheWindowsOpenOnlyWithADisplayForThePlatformAsked)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
        // Empty: the windows open; otherwise what the line says is missing.
        const char* missing;
    };
    const Case cases[] = {
        { {}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set" },
        { { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } }, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set" },
        { { { "DISPLAY", ":0" } }, {}, "" },
        { { { "WAYLAND_DISPLAY", "wayland-0" } }, {}, "" },
        { { { "QT_QPA_PLATFORM", "offscreen" } }, {}, "" },
        { { { "QT_QPA_PLATFORM", "vnc:size=800x600" } }, {}, "" },
        { { { "QT_QPA_PLATFORM", "" } }, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set" },
        { { { "QT_QPA_PLATFORM", "xcb" }, { "WAYLAND_DISPLAY", "wayland-0" } }, {}, "DISPLAY is not set" },
        { { { "QT_QPA_PLATFORM", "wayland-egl" }, { "DISPLAY", ":0" } }, {}, "WAYLAND_DISPLAY is not set" },
        { { { "QT_QPA_PLATFORM", "wayland;xcb" }, { "DISPLAY", ":0" } }, {}, "" },
        { { { "QT_QPA_PLATFORM", "wayland;xcb" } }, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set" },
        { { { "QT_QPA_PLATFORM", "xcb;offscreen" } }, {}, "" },
        // An argument for the toolkit wins over the variable, as the toolkit takes it.
        { {}, { "-platform", "offscreen" }, "" },
        { { { "QT_QPA_PLATFORM", "offscreen" } }, { "--platform", "xcb" }, "DISPLAY is not set" },
        { { { "DISPLAY", ":0" } }, { "-platform" }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.environment) + " " + testing::PrintToString(c.arguments));
        std::optional<StartAnswer> answer = AnswerInsteadOfWindows(c.arguments, EnvironmentOf(c.environment));
        if (*c.missing == '\0') {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, 2);
        EXPECT_EQ(answer->out, "");
        EXPECT_NE(answer->err.find(std::string("(") + c.missing + ")"), std::string::npos) << answer->err;
        EXPECT_NE(answer->err.find("xvfb-run -a attribox"), std::string::npos) << answer->err;
        EXPECT_EQ(answer->err.find('\n'), answer->err.size() - 1) << answer->err;
    }
}

TEST(StartAnswer, HelpAndVersionAnswerWithOrWithoutADisplay)
{
    for (const char* display : { "", ":0" }) {
        EnvironmentReader environment = EnvironmentOf({ { "DISPLAY", display } });
        std::optional<StartAnswer> help = AnswerInsteadOfWindows({ "--help", "--version" }, environment);
        ASSERT_TRUE(help.has_value());
        EXPECT_EQ(help->status, 0);
        EXPECT_TRUE(help->out.starts_with("Usage: attribox\n")) << help->out;
        EXPECT_EQ(help->err, "");
        std::optional<StartAnswer> version = AnswerInsteadOfWindows({ "-x", "--version", "--help" }, environment);
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(version->status, 0);
        EXPECT_EQ(version->out, "attribox " ATTRIBOX_VERSION "\n");
    }
    // Any other argument is the toolkit's, as before.
    EXPECT_FALSE(AnswerInsteadOfWindows({ "-help", "--versions", "-" }, EnvironmentOf({ { "DISPLAY", ":0" } })).has_value());
}
