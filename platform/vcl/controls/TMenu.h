#pragma once

#include "platform/vcl/controls/TComponent.h"

#include <memory>

class TMenuItem;

// What the menu bar and the popup menu have in common: the item that holds their items.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return m_items.get(); }

    const PropertyList& StoredProperties() const override;
    // A menu lies on a form, never inside another menu.
    void SetParentComponent(TComponent& parent) override;

private:
    std::unique_ptr<TMenuItem> m_items;
};
