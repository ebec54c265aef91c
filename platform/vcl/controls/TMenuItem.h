#pragma once

#include "platform/vcl/controls/TComponent.h"
#include "platform/vcl/values/Events.h"

#include <memory>
#include <string>
#include <vector>

class NativeMenuItem;

// One command of a menu, or, when it holds items, a submenu. "&" in the caption marks the
// accelerator letter and "-" alone makes a separator line.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    // The root item of a menu, shown by the menu's own native object.
    TMenuItem(TComponent* owner, std::unique_ptr<NativeMenuItem> native);
    // Destroys the items it holds, as the VCL's menu items do.
    ~TMenuItem() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    TMenuItem* Parent() const { return m_parent; }
    int Count() const { return static_cast<int>(m_items.size()); }
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    const PropertyList& StoredProperties() const override;
    // The parent is a menu or the item whose submenu this one is in.
    void SetParentComponent(TComponent& parent) override;

    // What choosing the item does: runs OnClick inside the guard.
    void Click();

    // The native object that shows the item and the items it holds.
    NativeMenuItem& Native() const { return *m_native; }

    TNotifyEvent OnClick;

private:
    std::unique_ptr<NativeMenuItem> m_native;
    TMenuItem* m_parent { nullptr };
    std::vector<TMenuItem*> m_items;
    std::string m_caption;
    bool m_enabled { true };
    bool m_visible { true };
};
