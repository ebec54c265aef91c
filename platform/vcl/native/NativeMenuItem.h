#pragma once

#include <functional>
#include <string>

// One entry of a menu, or a whole menu: the items added to an item form its submenu, and
// the items of a menu's root item are the menu bar or the popup menu. "&" in the caption
// marks the accelerator letter. OnClick is raised when the user chooses the item.
class NativeMenuItem {
public:
    virtual ~NativeMenuItem() = default;

    // A separator is a line in place of a command; its caption is not shown.
    virtual void SetCaption(const std::string& caption, bool separator) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Appends an item that belongs to no other item.
    virtual void Add(NativeMenuItem& item) = 0;
    // An item that is not this one's is ignored.
    virtual void Remove(NativeMenuItem& item) = 0;

    std::function<void()> OnClick;
};
