#pragma once

#include "platform/vcl/native/NativeMessageBox.h"

#include <string>
#include <vector>

// The error boxes that would have been shown.
class FakeMessageBox : public NativeMessageBox {
public:
    struct Box {
        std::string caption;
        std::string text;
    };

    void ShowError(const std::string& caption, const std::string& text) override { shown.push_back({ caption, text }); }

    static inline std::vector<Box> shown;
};
