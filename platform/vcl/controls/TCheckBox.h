#pragma once

#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/values/Events.h"

class NativeCheckBox;

// A two-state check box with the VCL's click sequence: a left press raises
// OnMouseDown, a left release over the box flips the mark and raises OnClick and then
// OnMouseUp; other buttons raise OnMouseDown and OnMouseUp only; Space flips and raises
// OnClick. A press whose OnMouseDown failed is cancelled: no flip and no release event
// follow. SetChecked raises nothing.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const;
    void SetChecked(bool checked);

    const PropertyList& StoredProperties() const override;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void CaptionChanged() override;

private:
    NativeCheckBox* m_box { nullptr };
};
