#pragma once

#include "platform/vcl/native/NativeButton.h"
#include "tests/seam/FakeControl.h"

// A push button that keeps its caption and picture; the tests' user clicks it.
class FakeButton : public FakeControl<NativeButton> {
public:
    void SetCaption(const std::string& newCaption) override { caption = newCaption; }
    void SetGlyph(const std::string& path, const std::string&) override { glyph = path; }

    std::string caption;
    std::string glyph;
};
