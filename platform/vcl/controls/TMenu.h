#pragma once

#include "platform/vcl/controls/TComponent.h"

#include <memory>

class NativeMenuItem;
class TMenuItem;

// What the menu bar and the popup menu have in common: the item that holds their items.
class TMenu : public TComponent {
public:
    ~TMenu() override;

    TMenuItem* Items() const { return m_items.get(); }

    const PropertyList& StoredProperties() const override;
    // A menu lies on a form, never inside another menu.
    void SetParentComponent(TComponent& parent) override;

protected:
    // The menu's kind gives the native object of its root item.
    TMenu(TComponent* owner, std::unique_ptr<NativeMenuItem> root);

private:
    std::unique_ptr<TMenuItem> m_items;
};
