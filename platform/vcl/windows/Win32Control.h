#pragma once

#include "platform/vcl/windows/Win32Child.h"

#include <string>

// The NativeControl part of each kind of control, on its child window.
template <class Interface>
class Win32Control : public Interface, public Win32Child {
public:
    void SetParent(NativeControl* parent) override { PlaceIn(parent); }
    int Left() const override { return LeftOf(); }
    int Top() const override { return TopOf(); }
    int Width() const override { return WidthOf(); }
    int Height() const override { return HeightOf(); }
    void SetBounds(int left, int top, int width, int height) override { PlaceAt(left, top, width, height); }
    void SetVisible(bool visible) override { Show(visible); }
    void SetEnabled(bool enabled) override { Enable(enabled); }
    void SetFont(const TFont& font) override { UseFont(font); }
    void SetColor(TColor color, bool fill) override { UseColor(color, fill); }
    void SetCursor(TCursor cursor) override { UseCursor(cursor); }
    void SetContextMenu(bool wanted) override { WantContextMenu(wanted); }
    bool TakesTabFocus() const override { return TakesTab(); }
    bool CanFocus() const override { return CanTakeFocus(); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { GiveFocus(); }
    void SetTabOrderAfter(NativeControl& previous) override { TabAfter(previous); }
    void SetAccessibleName(const std::string& name) override { UseAccessibleName(name); }
    // The system's controls keep no description a screen reader could read.
    void SetAccessibleDescription(const std::string&) override { }

protected:
    void ContextMenuRequested(int x, int y) override
    {
        if (this->OnContextMenu)
            this->OnContextMenu(x, y);
    }
};
