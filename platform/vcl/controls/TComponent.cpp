#include "platform/vcl/controls/TComponent.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/values/PropertyList.h"
#include "platform/vcl/values/TypeName.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    // The derived parts are gone by now, so Notification on this object runs TComponent's empty
    // version. A derived class that needs its own must call DestroyComponents from its destructor.
    DestroyComponents();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name)
{
    // Without this return, the search below would find the component itself and raise.
    if (name == m_name)
        return;
    if (m_owner && !name.empty() && m_owner->FindComponent(name))
        throw Exception("A component named " + name + " already exists");
    m_name = name;
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return m_components[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // Several components may be unnamed, so an empty name identifies none of them.
    if (name.empty())
        return nullptr;
    auto found = std::find_if(m_components.begin(), m_components.end(),
        [&](const TComponent* component) { return component->m_name == name; });
    return found == m_components.end() ? nullptr : *found;
}

std::string TComponent::ClassName() const
{
    return TypeName(typeid(*this));
}

const PropertyList& TComponent::StoredProperties() const
{
    static const PropertyList properties;
    return properties;
}

void TComponent::SetParentComponent(TComponent&)
{
}

void TComponent::Notification(TComponent*)
{
}

void TComponent::DestroyComponents()
{
    // A component may destroy others of the same owner with it (a parent its controls),
    // and each one removes itself from the list: take the last until none is left.
    while (!m_components.empty())
        delete m_components.back();
}

void TComponent::RemoveComponent(TComponent* component)
{
    // Taken out first, so the loop does not call the component being destroyed. A Notification
    // must not add or remove owned components while the loop walks the list.
    m_components.erase(std::remove(m_components.begin(), m_components.end(), component), m_components.end());
    Notification(component);
    for (TComponent* owned : m_components)
        owned->Notification(component);
}
