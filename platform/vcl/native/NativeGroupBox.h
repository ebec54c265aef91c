#pragma once

#include "platform/vcl/native/NativeControl.h"

#include <string>

// A frame with a caption, drawn as an etched line broken behind the caption, around the
// controls placed in it. It takes no focus itself.
class NativeGroupBox : public NativeControl {
public:
    virtual void SetCaption(const std::string& caption) = 0;
};
