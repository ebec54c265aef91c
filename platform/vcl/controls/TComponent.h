#pragma once

#include "platform/rtl/TObject.h"

#include <string>
#include <vector>

class PropertyList;

// A named part of the program with an owner. An owner destroys the components it owns
// when it goes, the last created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return m_name; }
    // Raises Exception when another component of the same owner has the name.
    void SetName(const std::string& name);
    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const;
    TComponent* FindComponent(const std::string& name) const;
    std::string ClassName() const;

    // The properties a stored form may set on a component of this class, its base
    // classes' included.
    virtual const PropertyList& StoredProperties() const;
    // Places the component, read from a stored form, inside the component that encloses
    // it there; raises Exception where that one cannot hold it.
    virtual void SetParentComponent(TComponent& parent);

protected:
    // Called on the owner and on every component it owns when one of its components is
    // destroyed, so that none of them keeps a pointer to it.
    virtual void Notification(TComponent* component);
    void DestroyComponents();

private:
    void RemoveComponent(TComponent* component);

    TComponent* m_owner { nullptr };
    std::string m_name;
    std::vector<TComponent*> m_components;
};
