#pragma once

#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/values/Events.h"

class NativeLabel;

// A line of static text that takes no focus. With AutoSize on it is as large as its text;
// a transparent label draws its text straight onto its parent, any other fills its
// rectangle with its colour (the parent's, unless it has its own). OnClick is a left press
// and release over it; the second press of a double-click starts none. With ShowAccelChar
// on, as it is unless changed, "&&" in the caption shows one "&" and a single "&"
// underlines the letter after it.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool ShowAccelChar() const;
    void SetShowAccelChar(bool show);

    void SetBounds(int left, int top, int width, int height) override;

    const PropertyList& StoredProperties() const override;

    TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    void AdjustSize();

    NativeLabel* m_label { nullptr };
    bool m_autoSize { true };
    bool m_transparent { false };
};
