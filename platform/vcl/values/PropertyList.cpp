#include "platform/vcl/values/PropertyList.h"

#include <algorithm>

const StoredProperty* PropertyList::Find(std::string_view name) const
{
    auto found = std::find_if(m_properties.begin(), m_properties.end(), [name](const StoredProperty& property) {
        return property.name == name;
    });
    return found == m_properties.end() ? nullptr : &*found;
}

PropertyList& PropertyList::Unused(std::string name, Kind kind)
{
    return Add(Entry(std::move(name), kind));
}

PropertyList& PropertyList::Only(std::string name, Kind kind, std::string value)
{
    StoredProperty property = Entry(std::move(name), kind);
    property.only = std::move(value);
    return Add(std::move(property));
}

StoredProperty PropertyList::Entry(std::string name, Kind kind)
{
    StoredProperty property;
    property.name = std::move(name);
    property.kind = kind;
    if (kind == Kind::Boolean)
        property.names = { { "False", 0 }, { "True", 1 } };
    return property;
}

PropertyList& PropertyList::Add(StoredProperty property)
{
    auto found = std::find_if(m_properties.begin(), m_properties.end(), [&](const StoredProperty& existing) {
        return existing.name == property.name;
    });
    if (found != m_properties.end())
        *found = std::move(property);
    else
        m_properties.push_back(std::move(property));
    return *this;
}
