#include "platform/vcl/windows/Win32ListBox.h"

#include "platform/vcl/windows/Win32Support.h"

#include <vector>

namespace {

constexpr DWORD ListExStyle = WS_EX_CLIENTEDGE;

}

DWORD Win32ListBox::Style(bool multiSelect)
{
    return WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (multiSelect ? LBS_EXTENDEDSEL : 0);
}

Win32ListBox::Win32ListBox()
{
    m_alwaysContextMenu = true;
    m_color = clWindow;
    Create("LISTBOX", "", Style(false), ListExStyle);
}

LRESULT Win32ListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(m_handle, message, wParam, lParam);
}

int Win32ListBox::Count() const
{
    return static_cast<int>(Send(LB_GETCOUNT));
}

std::string Win32ListBox::Item(int index) const
{
    LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    length = Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length == LB_ERR ? 0 : static_cast<size_t>(length));
    return text;
}

bool Win32ListBox::InsertItem(int index, const std::string& bytes)
{
    // A name that holds a NUL could not come back whole: the list refuses it.
    if (bytes.find('\0') != std::string::npos)
        return false;
    WPARAM at = index >= Count() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index);
    LRESULT result = Send(LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(bytes.c_str()));
    return result != LB_ERR && result != LB_ERRSPACE;
}

void Win32ListBox::DeleteItem(int index)
{
    if (index >= 0 && index < Count())
        Send(LB_DELETESTRING, static_cast<WPARAM>(index));
}

void Win32ListBox::ClearItems()
{
    Send(LB_RESETCONTENT);
}

void Win32ListBox::UseAccessibleName(const std::string& name)
{
    SetWindowTextA(m_handle, name.c_str());
}

void Win32ListBox::SetMultiSelect(bool multiSelect)
{
    if (multiSelect == m_multiSelect)
        return;
    int count = Count();
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(Item(i));
    int current = ItemIndex();
    int top = TopIndex();
    m_multiSelect = multiSelect;
    Recreate(Style(multiSelect), ListExStyle);
    Send(WM_SETREDRAW, FALSE);
    for (const std::string& item : items)
        Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (m_itemHeight > 0)
        Send(LB_SETITEMHEIGHT, 0, DevicePixels(m_itemHeight));
    // Entering extended selection the selected item becomes the caret, highlighted
    // no more; leaving it the caret's item becomes the one selected.
    if (current >= 0 && current < count) {
        if (multiSelect)
            Send(LB_SETCARETINDEX, static_cast<WPARAM>(current), TRUE);
        else
            Send(LB_SETCURSEL, static_cast<WPARAM>(current));
    }
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(top));
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

int Win32ListBox::ItemIndex() const
{
    if (!m_multiSelect)
        return static_cast<int>(Send(LB_GETCURSEL));
    if (Count() == 0)
        return -1;
    return static_cast<int>(Send(LB_GETCARETINDEX));
}

void Win32ListBox::SetItemIndex(int index)
{
    if (!m_multiSelect) {
        Send(LB_SETCURSEL, static_cast<WPARAM>(index));
        return;
    }
    Send(LB_SETSEL, FALSE, -1);
    if (index >= 0 && index < Count()) {
        Send(LB_SETSEL, TRUE, index);
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    }
}

bool Win32ListBox::Selected(int index) const
{
    return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

int Win32ListBox::SelectedCount() const
{
    if (!m_multiSelect)
        return Send(LB_GETCURSEL) == LB_ERR ? 0 : 1;
    return static_cast<int>(Send(LB_GETSELCOUNT));
}

void Win32ListBox::SelectOnly(int index)
{
    if (!m_multiSelect) {
        Send(LB_SETCURSEL, static_cast<WPARAM>(index));
        return;
    }
    Send(LB_SETSEL, FALSE, -1);
    Send(LB_SETSEL, TRUE, index);
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(index));
}

void Win32ListBox::SelectAll()
{
    if (m_multiSelect && Count() > 0) {
        int caret = static_cast<int>(Send(LB_GETCARETINDEX));
        Send(LB_SETSEL, TRUE, -1);
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(caret), TRUE);
    }
}

int Win32ListBox::TopIndex() const
{
    return static_cast<int>(Send(LB_GETTOPINDEX));
}

int Win32ListBox::ItemHeight() const
{
    return LogicalPixels(static_cast<int>(Send(LB_GETITEMHEIGHT)));
}

void Win32ListBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    Send(LB_SETITEMHEIGHT, 0, DevicePixels(height));
}

int Win32ListBox::FindItem(const std::function<bool(std::string_view bytes)>& test) const
{
    // One buffer for every item: the text is the control's, and each comes over as a copy.
    std::string text;
    int count = Count();
    for (int i = 0; i < count; ++i) {
        LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(i));
        if (length == LB_ERR)
            continue;
        if (text.size() <= static_cast<size_t>(length))
            text.resize(static_cast<size_t>(length) + 1);
        length = Send(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        if (length != LB_ERR && test(std::string_view(text.data(), static_cast<size_t>(length))))
            return i;
    }
    return -1;
}

// The keys typed within twice the double-click time of each other are one word, as the
// system's own incremental searches take them.
int Win32ListBox::InputInterval() const
{
    return static_cast<int>(2 * GetDoubleClickTime());
}

bool Win32ListBox::Typed(const std::string& text)
{
    bool taken = false;
    if (OnTyped)
        CallSafely([&] { taken = OnTyped(text); });
    return taken;
}

bool Win32ListBox::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The space selects on its key going down, before its character comes: it is offered
    // then, and the system has it when it is not taken.
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        ModifierKeys held = HeldModifiers();
        if (!held.ctrl && !held.alt && Typed(" ")) {
            result = 0;
            return true;
        }
    }
    if (message == WM_CHAR && wParam >= ' ' && wParam < 256 && wParam != 0x7F) {
        if (wParam != ' ')
            Typed(std::string(1, static_cast<char>(wParam)));
        result = 0;
        return true;
    }
    return Win32Child::Subclassed(message, wParam, lParam, result);
}

bool Win32ListBox::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CTLCOLORLISTBOX) {
        result = ColorRequest(reinterpret_cast<HDC>(wParam));
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && reinterpret_cast<HWND>(lParam) == m_handle) {
        if (OnUserSelect)
            CallSafely(OnUserSelect);
        result = 0;
        return true;
    }
    return false;
}
