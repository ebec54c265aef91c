#pragma once

#include "platform/vcl/native/NativeLabel.h"
#include "tests/seam/FakeControl.h"

// A label that keeps its caption and is as large as its text: every character 6 pixels wide
// and 13 high.
class FakeLabel : public FakeControl<NativeLabel> {
public:
    FakeLabel() { tabStop = false; }

    void SetCaption(const std::string& newCaption) override { caption = newCaption; }
    bool ShowAccelChar() const override { return showAccelChar; }
    void SetShowAccelChar(bool show) override { showAccelChar = show; }
    void FitToText() override { SetBounds(left, top, static_cast<int>(caption.size()) * 6, 13); }

    std::string caption;
    bool showAccelChar { false };
};
