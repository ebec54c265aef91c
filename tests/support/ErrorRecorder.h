#pragma once

#include "tests/support/TestApplication.h"

#include <functional>
#include <string>
#include <vector>

// Takes the place of the error box while it lives and keeps what each box would have
// shown; WhileShown runs as a box would be on the screen.
class ErrorRecorder {
public:
    struct Box {
        std::string caption;
        std::string text;
    };

    ErrorRecorder()
    {
        TestApplication().SetErrorPresenter([this](const std::string& caption, const std::string& text) {
            m_boxes.push_back({ caption, text });
            if (WhileShown)
                WhileShown();
        });
    }

    ~ErrorRecorder() { TestApplication().SetErrorPresenter({}); }

    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }

    std::function<void()> WhileShown;

private:
    std::vector<Box> m_boxes;
};
