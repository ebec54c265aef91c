#pragma once

#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"

#include <string>

// What every native object of the fake back end keeps: what it was last told, and the one
// focus of the program. The fake draws nothing and reads no input of its own; the tests'
// user (FakeUser) drives it.
class FakeControlState {
public:
    static inline FakeControlState* focused { nullptr };

    virtual ~FakeControlState()
    {
        if (focused == this)
            focused = nullptr;
    }

    FakeControlState* parent { nullptr };
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    bool visible { false };
    bool enabled { true };
    bool contextMenu { false };
    bool tabStop { true };
    std::string fontName;
    TColor color { 0 };
    bool fill { false };
    TCursor cursor { crDefault };
    std::string accessibleName;
    std::string accessibleDescription;
};
