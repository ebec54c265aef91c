#pragma once

#include "platform/vcl/values/StoredProperty.h"
#include "platform/vcl/values/TSet.h"
#include "platform/vcl/values/TypeName.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The stored properties of one class: a class starts from a copy of its base class's
// list and adds its own, so a form loader finds every property of a component in the
// component's own list and needs to know no class by name:
//
//     static const PropertyList properties = PropertyList(TControl::StoredProperties())
//         .Boolean("AutoSize", &TLabel::SetAutoSize)
//         .Event("OnClick", &TLabel::OnClick);
//
// Setters are members of the class or of a base class. A later entry with a name
// already in the list replaces the earlier one.
class PropertyList {
public:
    using Kind = StoredProperty::Kind;
    using Names = StoredProperty::Names;
    using Value = StoredProperty::Value;

    // Null for a name the class does not store.
    const StoredProperty* Find(std::string_view name) const;

    template <class T, class V>
    PropertyList& Integer(std::string name, void (T::*setter)(V), Names names = {},
        std::int64_t minimum = std::numeric_limits<int>::min(), std::int64_t maximum = std::numeric_limits<int>::max())
    {
        StoredProperty property = Entry(std::move(name), Kind::Integer);
        property.names = std::move(names);
        property.minimum = minimum;
        property.maximum = maximum;
        property.set = [setter](TObject& target, const Value& value) {
            (static_cast<T&>(target).*setter)(static_cast<V>(value.integer));
        };
        return Add(std::move(property));
    }

    template <class T>
    PropertyList& Boolean(std::string name, void (T::*setter)(bool))
    {
        StoredProperty property = Entry(std::move(name), Kind::Boolean);
        property.set = [setter](TObject& target, const Value& value) { (static_cast<T&>(target).*setter)(value.integer != 0); };
        return Add(std::move(property));
    }

    template <class T>
    PropertyList& String(std::string name, void (T::*setter)(const std::string&))
    {
        StoredProperty property = Entry(std::move(name), Kind::String);
        property.set = [setter](TObject& target, const Value& value) { (static_cast<T&>(target).*setter)(value.text); };
        return Add(std::move(property));
    }

    template <class T>
    PropertyList& Strings(std::string name, std::function<void(T&, const std::vector<std::string>&)> setter)
    {
        StoredProperty property = Entry(std::move(name), Kind::Strings);
        property.set = [setter = std::move(setter)](TObject& target, const Value& value) {
            setter(static_cast<T&>(target), value.strings);
        };
        return Add(std::move(property));
    }

    template <class T, class E>
    PropertyList& Name(std::string name, void (T::*setter)(E), Names names)
    {
        StoredProperty property = Entry(std::move(name), Kind::Name);
        property.names = std::move(names);
        property.set = [setter](TObject& target, const Value& value) {
            (static_cast<T&>(target).*setter)(static_cast<E>(value.integer));
        };
        return Add(std::move(property));
    }

    template <class T, class E>
    PropertyList& Set(std::string name, void (T::*setter)(TSet<E>), Names names)
    {
        StoredProperty property = Entry(std::move(name), Kind::Set);
        property.names = std::move(names);
        property.set = [setter](TObject& target, const Value& value) {
            TSet<E> elements;
            for (unsigned bit = 0; bit < 32; ++bit) {
                if ((value.integer >> bit) & 1)
                    elements.Include(static_cast<E>(bit));
            }
            (static_cast<T&>(target).*setter)(elements);
        };
        return Add(std::move(property));
    }

    template <class T>
    PropertyList& Event(std::string name, TNotifyEvent T::*event)
    {
        StoredProperty property = Entry(std::move(name), Kind::NotifyEvent);
        property.set = [event](TObject& target, const Value& value) { static_cast<T&>(target).*event = value.notifyEvent; };
        return Add(std::move(property));
    }

    template <class T>
    PropertyList& Event(std::string name, TMouseEvent T::*event)
    {
        StoredProperty property = Entry(std::move(name), Kind::MouseEvent);
        property.set = [event](TObject& target, const Value& value) { static_cast<T&>(target).*event = value.mouseEvent; };
        return Add(std::move(property));
    }

    template <class T, class C>
    PropertyList& Reference(std::string name, void (T::*setter)(C*))
    {
        StoredProperty property = Entry(std::move(name), Kind::Reference);
        property.typeName = TypeName(typeid(C));
        property.accepts = [](TComponent* component) { return dynamic_cast<C*>(component) != nullptr; };
        property.set = [setter](TObject& target, const Value& value) {
            (static_cast<T&>(target).*setter)(dynamic_cast<C*>(value.component));
        };
        return Add(std::move(property));
    }

    // A value the form text may hold but the object does not keep.
    PropertyList& Unused(std::string name, Kind kind);
    // A setting the layer keeps at the VCL's default only: any name but this one is
    // refused rather than silently ignored.
    PropertyList& Only(std::string name, Kind kind, std::string value);

    // The properties of an object that T holds, under "prefix." ("Font.Name").
    template <class T>
    PropertyList& Nested(const std::string& prefix, std::function<TObject&(T&)> part, const PropertyList& properties)
    {
        for (const StoredProperty& inner : properties.m_properties) {
            StoredProperty property = inner;
            property.name = prefix + "." + inner.name;
            if (inner.set) {
                property.set = [part, set = inner.set](TObject& target, const Value& value) {
                    set(part(static_cast<T&>(target)), value);
                };
            }
            Add(std::move(property));
        }
        return *this;
    }

private:
    static StoredProperty Entry(std::string name, Kind kind);
    PropertyList& Add(StoredProperty property);

    std::vector<StoredProperty> m_properties;
};
