#include "platform/vcl/windows/Win32ListBox.h"

#include "platform/vcl/windows/Win32Support.h"

#include "platform/rtl/StrUtils.h"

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
        Send(LB_SETITEMHEIGHT, 0, m_itemHeight);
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
    return static_cast<int>(Send(LB_GETITEMHEIGHT));
}

void Win32ListBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    Send(LB_SETITEMHEIGHT, 0, height);
}

// The letters typed within twice the double-click time of each other are one search, as
// the system's own incremental searches take them.
void Win32ListBox::TypeAhead(char typed)
{
    DWORD now = GetTickCount();
    if (now - m_lastTyped > 2 * GetDoubleClickTime())
        m_typed.clear();
    m_lastTyped = now;
    m_typed += typed;
    int count = Count();
    for (int i = 0; i < count; ++i) {
        if (!StartsText(m_typed, Item(i)))
            continue;
        if (!m_multiSelect && ItemIndex() == i)
            return;
        SetItemIndex(i);
        if (m_multiSelect)
            Send(LB_SETANCHORINDEX, static_cast<WPARAM>(i));
        if (OnUserSelect)
            CallSafely(OnUserSelect);
        return;
    }
}

bool Win32ListBox::Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A space before any letter is the system's: it selects in extended selection.
    if (message == WM_CHAR && wParam >= ' ' && wParam < 256 && !(wParam == ' ' && m_typed.empty())) {
        TypeAhead(static_cast<char>(wParam));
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
