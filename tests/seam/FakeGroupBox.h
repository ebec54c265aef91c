#pragma once

#include "platform/vcl/native/NativeGroupBox.h"
#include "tests/seam/FakeControl.h"

// A group box that keeps its caption.
class FakeGroupBox : public FakeControl<NativeGroupBox> {
public:
    FakeGroupBox() { tabStop = false; }

    void SetCaption(const std::string& newCaption) override { caption = newCaption; }

    std::string caption;
};
