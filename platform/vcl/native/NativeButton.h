#pragma once

#include "platform/vcl/native/NativeControl.h"

#include <functional>
#include <string>

// A push button with a picture left of its caption, the two centred together. OnClick is
// a click by mouse or by Space while it has the focus.
class NativeButton : public NativeControl {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // The picture, normal and disabled, as resource paths of the program's pictures; both
    // empty shows none, a picture that is missing is left out, and without a disabled one
    // the normal one is shown greyed.
    virtual void SetGlyph(const std::string& path, const std::string& disabledPath) = 0;

    std::function<void()> OnClick;
};
