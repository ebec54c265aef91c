#pragma once

#include "platform/vcl/controls/TControl.h"

class NativeBevel;

enum TBevelStyle {
    bsLowered,
    bsRaised,
};

// A box drawn in the button shadow and highlight colours. A lowered box has the shadow
// on its top and left edges and the highlight on the others, so a box two pixels high is
// a groove.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* owner);

    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle style);

    const PropertyList& StoredProperties() const override;

private:
    NativeBevel* m_bevel { nullptr };
    TBevelStyle m_style { bsLowered };
};
