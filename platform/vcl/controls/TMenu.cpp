#include "platform/vcl/controls/TMenu.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/native/NativeMenuItem.h"
#include "platform/vcl/values/PropertyList.h"

TMenu::TMenu(TComponent* owner, std::unique_ptr<NativeMenuItem> root)
    : TComponent(owner)
    , m_items(std::make_unique<TMenuItem>(nullptr, std::move(root)))
{
}

TMenu::~TMenu() = default;

const PropertyList& TMenu::StoredProperties() const
{
    // Left and Top are only where the designer showed the menu.
    static const PropertyList properties = PropertyList(TComponent::StoredProperties())
                                               .Unused("Left", PropertyList::Kind::Integer)
                                               .Unused("Top", PropertyList::Kind::Integer);
    return properties;
}

void TMenu::SetParentComponent(TComponent& parent)
{
    if (dynamic_cast<TMenu*>(&parent) || dynamic_cast<TMenuItem*>(&parent))
        throw Exception("a menu holds menu items only, not " + Name());
}
