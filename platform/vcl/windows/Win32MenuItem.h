#pragma once

#include "platform/vcl/native/NativeMenuItem.h"
#include "platform/vcl/native/NativePopupMenu.h"
#include "platform/vcl/windows/Win32Api.h"

#include <string>
#include <vector>

class Win32Window;

// A menu of the system (CreateMenu for a menu bar, CreatePopupMenu for every other) with
// the items added to it. Each item has a command number of its own: a chosen command comes
// back as that number and runs the item's OnClick. The system's menu is built again from
// the items whenever one of them changes.
class Win32MenuNode {
public:
    virtual ~Win32MenuNode();

    HMENU MenuHandle() const { return m_menu; }
    // The window whose menu bar this root shows, or none.
    void AttachTo(Win32Window* window) { m_window = window; }

    // Runs the OnClick of the item with the command number; false when there is none.
    static bool Choose(UINT command, bool posted);

protected:
    explicit Win32MenuNode(bool menuBar);

    void Caption(const std::string& caption, bool separator);
    void Enabled(bool enabled);
    void Visible(bool visible);
    void AddItem(NativeMenuItem& item);
    void RemoveItem(NativeMenuItem& item);
    virtual void Clicked() = 0;

private:
    void Changed();
    void Rebuild();

    std::vector<Win32MenuNode*> m_items;
    std::string m_caption;
    Win32MenuNode* m_parent { nullptr };
    Win32Window* m_window { nullptr };
    HMENU m_menu { nullptr };
    UINT m_command { 0 };
    bool m_separator { false };
    bool m_enabled { true };
    bool m_visible { true };
};

class Win32MenuItem : public NativeMenuItem, public Win32MenuNode {
public:
    explicit Win32MenuItem(bool menuBar = false)
        : Win32MenuNode(menuBar)
    {
    }

    void SetCaption(const std::string& caption, bool separator) override { Caption(caption, separator); }
    void SetEnabled(bool enabled) override { Enabled(enabled); }
    void SetVisible(bool visible) override { Visible(visible); }
    void Add(NativeMenuItem& item) override { AddItem(item); }
    void Remove(NativeMenuItem& item) override { RemoveItem(item); }

protected:
    void Clicked() override;
};

// A context menu, opened from the message loop after the request (TrackPopupMenu); the
// chosen command is posted, so that its OnClick never runs inside the menu's own loop.
class Win32PopupMenu : public NativePopupMenu, public Win32MenuNode {
public:
    Win32PopupMenu()
        : Win32MenuNode(false)
    {
    }

    void SetCaption(const std::string& caption, bool separator) override { Caption(caption, separator); }
    void SetEnabled(bool enabled) override { Enabled(enabled); }
    void SetVisible(bool visible) override { Visible(visible); }
    void Add(NativeMenuItem& item) override { AddItem(item); }
    void Remove(NativeMenuItem& item) override { RemoveItem(item); }
    void Popup(int x, int y) override;

protected:
    void Clicked() override;
};
