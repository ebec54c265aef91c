#pragma once

#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/values/Events.h"

#include <functional>
#include <string>

// A two-state check box and its click sequence. A left press takes the focus and raises
// OnMouseDown; a left release over the box flips the mark and raises OnClick and then
// OnMouseUp; a left release away from the box raises OnMouseUp alone; a right or middle
// press and release raise OnMouseDown and OnMouseUp only; Space flips and raises OnClick.
// When OnMouseDown returns false the press is cancelled: no flip, no OnClick and no
// OnMouseUp for its release follow. Shift holds the pressed button while it goes down and
// no longer once it is up; x and y are in the box. SetChecked raises nothing.
class NativeCheckBox : public NativeControl {
public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    using MouseHandler = std::function<bool(TMouseButton button, TShiftState shift, int x, int y)>;

    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    std::function<void()> OnClick;
};
