#pragma once

#include "platform/vcl/native/NativeBevel.h"
#include "tests/seam/FakeControl.h"

// A bevel that keeps its style.
class FakeBevel : public FakeControl<NativeBevel> {
public:
    FakeBevel() { tabStop = false; }

    void SetRaised(bool newRaised) override { raised = newRaised; }

    bool raised { false };
};
