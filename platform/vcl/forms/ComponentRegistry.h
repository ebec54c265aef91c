#pragma once

#include <functional>
#include <string>

class TComponent;

// The component classes a stored form may name, by class name: the layer's own kinds
// (TListBox, TCheckBox, TGroupBox, TLabel, TBevel, TBitBtn, TMainMenu, TPopupMenu,
// TMenuItem), which are all that the program's forms hold.
class ComponentRegistry {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    // Null for a class that is not registered.
    static const Factory* Find(const std::string& className);
};
