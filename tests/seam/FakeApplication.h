#pragma once

#include "platform/vcl/native/NativeApplication.h"

#include <string>
#include <utility>
#include <vector>

// An application whose loop runs the user's steps given for it and then returns, as a user
// who closes the program would make it; a modal step just runs.
class FakeApplication : public NativeApplication {
public:
    void RunLoop() override
    {
        ++loops;
        std::vector<std::function<void()>> steps = std::move(whileRunning);
        whileRunning.clear();
        for (auto& step : steps)
            step();
    }
    void Quit() override { ++quits; }
    std::string ExeName() const override { return "/opt/fake/attribox"; }
    std::string Name() const override { return "attribox"; }
    void SetIcon(const std::string& path) override { icon = path; }
    void RunModal(const std::function<void()>& step) override
    {
        ++modalSteps;
        step();
    }

    int loops { 0 };
    int quits { 0 };
    int modalSteps { 0 };
    std::string icon;

    static inline std::vector<std::function<void()>> whileRunning;
};
