#include "platform/vcl/windows/Win32MenuItem.h"

#include "platform/vcl/windows/Win32Support.h"
#include "platform/vcl/windows/Win32Window.h"

#include <algorithm>
#include <map>

namespace {

std::map<UINT, Win32MenuNode*>& Commands()
{
    static std::map<UINT, Win32MenuNode*> commands;
    return commands;
}

// Apart from the controls' numbers and the dialog commands.
UINT NextCommand()
{
    static UINT next = 0x8000;
    return next++;
}

}

Win32MenuNode::Win32MenuNode(bool menuBar)
    : m_menu(menuBar ? CreateMenu() : CreatePopupMenu())
    , m_command(NextCommand())
{
    Commands()[m_command] = this;
}

Win32MenuNode::~Win32MenuNode()
{
    Commands().erase(m_command);
    if (m_parent != nullptr) {
        std::erase(m_parent->m_items, this);
        m_parent->Rebuild();
    }
    for (Win32MenuNode* item : m_items)
        item->m_parent = nullptr;
    // The submenus are their items' own: take them out before the menu goes.
    while (GetMenuItemCount(m_menu) > 0)
        RemoveMenu(m_menu, 0, MF_BYPOSITION);
    if (m_window != nullptr)
        m_window->SetMenu(nullptr);
    DestroyMenu(m_menu);
}

bool Win32MenuNode::Choose(UINT command, bool posted)
{
    auto found = Commands().find(command);
    if (found == Commands().end())
        return false;
    Win32MenuNode* node = found->second;
    if (posted)
        Post([command] { Choose(command, false); });
    else
        CallSafely([node] { node->Clicked(); });
    return true;
}

void Win32MenuNode::Caption(const std::string& caption, bool separator)
{
    m_caption = caption;
    m_separator = separator;
    Changed();
}

void Win32MenuNode::Enabled(bool enabled)
{
    m_enabled = enabled;
    Changed();
}

void Win32MenuNode::Visible(bool visible)
{
    m_visible = visible;
    Changed();
}

void Win32MenuNode::AddItem(NativeMenuItem& item)
{
    Win32MenuNode* node = dynamic_cast<Win32MenuNode*>(&item);
    if (node == nullptr || node->m_parent != nullptr || node == this)
        return;
    node->m_parent = this;
    m_items.push_back(node);
    Rebuild();
    // An item that gains its first item becomes a submenu in its own menu.
    if (m_items.size() == 1)
        Changed();
}

void Win32MenuNode::RemoveItem(NativeMenuItem& item)
{
    Win32MenuNode* node = dynamic_cast<Win32MenuNode*>(&item);
    if (node == nullptr || node->m_parent != this)
        return;
    node->m_parent = nullptr;
    std::erase(m_items, node);
    Rebuild();
    if (m_items.empty())
        Changed();
}

void Win32MenuNode::Changed()
{
    if (m_parent != nullptr)
        m_parent->Rebuild();
}

void Win32MenuNode::Rebuild()
{
    while (GetMenuItemCount(m_menu) > 0)
        RemoveMenu(m_menu, 0, MF_BYPOSITION);
    for (const Win32MenuNode* item : m_items) {
        if (!item->m_visible)
            continue;
        UINT grayed = item->m_enabled ? 0 : MF_GRAYED;
        if (item->m_separator)
            AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr);
        else if (!item->m_items.empty())
            AppendMenuA(m_menu, MF_POPUP | MF_STRING | grayed, reinterpret_cast<UINT_PTR>(item->m_menu), item->m_caption.c_str());
        else
            AppendMenuA(m_menu, MF_STRING | grayed, item->m_command, item->m_caption.c_str());
    }
    if (m_window != nullptr)
        m_window->MenuChanged();
}

void Win32MenuItem::Clicked()
{
    if (OnClick)
        OnClick();
}

void Win32PopupMenu::Clicked()
{
    if (OnClick)
        OnClick();
}

void Win32PopupMenu::Popup(int x, int y)
{
    HMENU menu = MenuHandle();
    Post([menu, x, y] {
        if (!IsMenu(menu))
            return;
        HWND owner = GetActiveWindow();
        if (owner == nullptr)
            owner = ParkingWindow();
        UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, DevicePixels(x),
            DevicePixels(y), 0, owner, nullptr));
        if (command != 0)
            Choose(command, true);
    });
}
