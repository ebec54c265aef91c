#pragma once

#include "platform/vcl/values/Events.h"
#include "platform/vcl/values/TypeName.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TComponent;

// What a form class tells its loader: the fields that receive the components of the stored
// form by name, and the handlers that its events name.
class FormBinding {
public:
    using Handler = std::variant<TNotifyEvent, TMouseEvent>;

    struct Field {
        std::string name;
        std::string typeName;
        // Stores the component in the field; false when the field's type cannot hold it.
        std::function<bool(TComponent*)> bind;
        bool bound { false };
    };

    template <class T>
    void DeclareField(const std::string& name, T*& field)
    {
        AddField(Field { name, TypeName(typeid(T)), [&field](TComponent* component) {
                            T* typed = dynamic_cast<T*>(component);
                            if (!typed)
                                return false;
                            field = typed;
                            return true;
                        } });
    }

    void DeclareHandler(const std::string& name, Handler handler);

    Field* FindField(const std::string& name);
    const Handler* FindHandler(const std::string& name) const;
    // In the order of declaration.
    const std::vector<Field>& Fields() const { return m_fields; }

private:
    void AddField(Field field);

    std::vector<Field> m_fields;
    std::vector<std::pair<std::string, Handler>> m_handlers;
};
