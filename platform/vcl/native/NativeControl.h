#pragma once

#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"
#include "platform/vcl/values/TFont.h"

#include <functional>
#include <string>

// The native object that shows one control on screen. The component above it holds every
// property and rule; the native object only shows what it is told and reports what the user
// did: a change made through the interface raises none of the user's events (a click, a
// selection, a key, a context-menu request). Positions and sizes are
// pixels at 96 dpi in the parent's client area; a native object without a parent is not
// shown. The seam speaks only in the component library's value types (TColor, TCursor,
// TFont, TMouseButton, TShiftState, TWindowState), never in a toolkit's.
class NativeControl {
public:
    virtual ~NativeControl() = default;

    // Places the object in the client area of the parent (null takes it off screen),
    // keeping its bounds; the component sets its visibility afterwards.
    virtual void SetParent(NativeControl* parent) = 0;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Negative sizes are taken as 0.
    virtual void SetBounds(int left, int top, int width, int height) = 0;

    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The text font and the font's colour.
    virtual void SetFont(const TFont& font) = 0;
    // The background colour; with fill off the parent's background shows through where
    // the object draws nothing of its own.
    virtual void SetColor(TColor color, bool fill) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // What a screen reader says of the object beside its caption: the name of an object
    // without one, and what it does.
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;
    // Whether a context-menu request over the object is reported through OnContextMenu
    // rather than passed on to its parent. A list reports every request in any case.
    virtual void SetContextMenu(bool wanted) = 0;

    // Whether Tab stops at the object at all, and whether it can take the focus now
    // (enabled and not hidden).
    virtual bool TakesTabFocus() const = 0;
    virtual bool CanFocus() const = 0;
    virtual bool Focused() const = 0;
    // In a window that is not active, the focus goes to the object when the window is.
    virtual void SetFocus() = 0;
    // Tab moves from previous to this object.
    virtual void SetTabOrderAfter(NativeControl& previous) = 0;

    // The user asked for the context menu; x and y are global screen coordinates.
    std::function<void(int x, int y)> OnContextMenu;
};
