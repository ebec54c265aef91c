#pragma once

#include "platform/vcl/native/NativePopupMenu.h"

#include <algorithm>
#include <string>
#include <vector>

// A menu item, or the root of a menu, that keeps its items in order and where it was last
// popped up.
class FakeMenuItem : public NativePopupMenu {
public:
    void SetCaption(const std::string& newCaption, bool newSeparator) override
    {
        caption = newCaption;
        separator = newSeparator;
    }
    void SetEnabled(bool newEnabled) override { enabled = newEnabled; }
    void SetVisible(bool newVisible) override { visible = newVisible; }
    void Add(NativeMenuItem& item) override { items.push_back(&item); }
    void Remove(NativeMenuItem& item) override { items.erase(std::remove(items.begin(), items.end(), &item), items.end()); }
    void Popup(int x, int y) override
    {
        ++popups;
        popupX = x;
        popupY = y;
    }

    std::string caption;
    bool separator { false };
    bool enabled { true };
    bool visible { true };
    std::vector<NativeMenuItem*> items;
    int popups { 0 };
    int popupX { 0 };
    int popupY { 0 };
};
