#include "platform/vcl/controls/TMenuItem.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/TMenu.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeMenuItem.h"
#include "platform/vcl/values/PropertyList.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner)
    : TMenuItem(owner, NativeBackEnd::Get().MakeMenuItem())
{
}

TMenuItem::TMenuItem(TComponent* owner, std::unique_ptr<NativeMenuItem> native)
    : TComponent(owner)
    , m_native(std::move(native))
{
    m_native->OnClick = [this] { Click(); };
}

TMenuItem::~TMenuItem()
{
    while (!m_items.empty())
        delete m_items.back();
    if (m_parent)
        m_parent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    m_caption = caption;
    m_native->SetCaption(caption, caption == "-");
}

void TMenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_native->SetEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible)
{
    m_visible = visible;
    m_native->SetVisible(visible);
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item)
{
    if (item->m_parent)
        item->m_parent->Remove(item);
    item->m_parent = this;
    m_items.push_back(item);
    m_native->Add(*item->m_native);
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    m_items.erase(found);
    item->m_parent = nullptr;
    m_native->Remove(*item->m_native);
}

const PropertyList& TMenuItem::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TComponent::StoredProperties())
                                               .String("Caption", &TMenuItem::SetCaption)
                                               .Boolean("Enabled", &TMenuItem::SetEnabled)
                                               .Boolean("Visible", &TMenuItem::SetVisible)
                                               .Event("OnClick", &TMenuItem::OnClick);
    return properties;
}

void TMenuItem::SetParentComponent(TComponent& parent)
{
    if (auto* menu = dynamic_cast<TMenu*>(&parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(&parent))
        item->Add(this);
    else
        throw Exception("the menu item " + Name() + " lies outside a menu");
}

void TMenuItem::Click()
{
    if (OnClick)
        GuardedCall([this] { OnClick(this); });
}
