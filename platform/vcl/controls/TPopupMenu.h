#pragma once

#include "platform/vcl/controls/TMenu.h"

// A context menu. With AutoPopup on, a control whose PopupMenu it is opens it when the
// user asks for the context menu there.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);

    bool AutoPopup() const { return m_autoPopup; }
    void SetAutoPopup(bool autoPopup) { m_autoPopup = autoPopup; }
    const PropertyList& StoredProperties() const override;
    // Opens the menu at a point in global screen coordinates.
    void Popup(int x, int y);

private:
    bool m_autoPopup { true };
};
