#pragma once

#include "platform/vcl/native/NativeMenuItem.h"

// The root item of a context menu; its items are the menu's commands.
class NativePopupMenu : public NativeMenuItem {
public:
    // Opens the menu at a point in global screen coordinates and returns at once; a chosen
    // item raises its OnClick later.
    virtual void Popup(int x, int y) = 0;
};
