#pragma once

#include "platform/vcl/native/NativeControl.h"

#include <functional>
#include <string>

// A line of static text that takes no focus. OnClick is a left press and release over
// it; the second press of a double-click starts none. With accelerator characters shown,
// "&&" shows one "&" and a single "&" underlines the letter after it; otherwise the text
// shows as it is.
class NativeLabel : public NativeControl {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool ShowAccelChar() const = 0;
    virtual void SetShowAccelChar(bool show) = 0;
    // Makes the label exactly as large as its text in its font.
    virtual void FitToText() = 0;

    std::function<void()> OnClick;
    // Whether a click does anything; only then do assistive tools get a press to offer.
    std::function<bool()> Clickable;
};
