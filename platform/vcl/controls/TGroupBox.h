#pragma once

#include "platform/vcl/controls/TWinControl.h"

class NativeGroupBox;

// A frame with a caption around other controls. It takes no focus itself; Tab reaches
// the controls it holds at its own place in the tab order.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);

    const PropertyList& StoredProperties() const override;

protected:
    void CaptionChanged() override;

private:
    NativeGroupBox* m_box { nullptr };
};
