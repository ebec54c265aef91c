#pragma once

#include "platform/vcl/native/NativeControl.h"

// A box of one-pixel lines in the button shadow and highlight colours: the shadow on the
// top and left edges of a lowered box, on the bottom and right ones of a raised box.
class NativeBevel : public NativeControl {
public:
    virtual void SetRaised(bool raised) = 0;
};
