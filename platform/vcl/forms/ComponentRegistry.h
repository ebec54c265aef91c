#pragma once

#include <functional>
#include <string>

class TComponent;

// The component classes a stored form may name, by class name. The layer's own kinds
// (TListBox, TCheckBox, TGroupBox, TLabel, TBevel, TBitBtn, TMainMenu, TPopupMenu,
// TMenuItem) are there from the start.
class ComponentRegistry {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    static void Register(const std::string& className, Factory factory);
    // Null for a class that is not registered.
    static const Factory* Find(const std::string& className);
};
