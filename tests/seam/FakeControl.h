#pragma once

#include "platform/vcl/native/NativeControl.h"
#include "tests/seam/FakeControlState.h"

#include <algorithm>

// The part of every native interface that the fake back end shows the same way.
template <class Interface>
class FakeControl : public Interface, public FakeControlState {
public:
    void SetParent(NativeControl* newParent) override
    {
        parent = dynamic_cast<FakeControlState*>(newParent);
        visible = false;
    }
    int Left() const override { return left; }
    int Top() const override { return top; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetBounds(int newLeft, int newTop, int newWidth, int newHeight) override
    {
        left = newLeft;
        top = newTop;
        width = std::max(newWidth, 0);
        height = std::max(newHeight, 0);
    }
    void SetVisible(bool newVisible) override { visible = newVisible; }
    void SetEnabled(bool newEnabled) override { enabled = newEnabled; }
    void SetFont(const TFont& font) override { fontName = font.Name(); }
    void SetColor(TColor newColor, bool newFill) override
    {
        color = newColor;
        fill = newFill;
    }
    void SetCursor(TCursor newCursor) override { cursor = newCursor; }
    void SetAccessibleName(const std::string& name) override { accessibleName = name; }
    void SetAccessibleDescription(const std::string& description) override { accessibleDescription = description; }
    void SetContextMenu(bool wanted) override { contextMenu = wanted; }
    bool TakesTabFocus() const override { return tabStop; }
    bool CanFocus() const override { return enabled && visible; }
    bool Focused() const override { return focused == this; }
    void SetFocus() override { focused = this; }
    void SetTabOrderAfter(NativeControl&) override { }

    // Whether a point in the object's own coordinates lies on it.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};
