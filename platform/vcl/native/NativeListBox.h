#pragma once

#include "platform/vcl/native/NativeControl.h"

#include <functional>
#include <string>
#include <string_view>

// A list of text lines, unsorted, each given as bytes and shown as DisplayText shows them.
// Single selection or extended selection (click, Shift+click, Ctrl+click), switched at run
// time keeping the items, the scroll position and the current item. ItemIndex is the
// selected item in single mode (-1 when none) and the item with the focus rectangle in
// extended mode. OnUserSelect is raised when the user changed the selection (a left click
// inside a list that holds items, a key that moved the selection), never for a change made
// through this interface. The list searches nothing itself: the characters the user types
// on it go to OnTyped. Every request for the context menu is reported.
class NativeListBox : public NativeControl {
public:
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    // Inserts before index (Count appends); false when the list cannot hold the item.
    virtual bool InsertItem(int index, const std::string& bytes) = 0;
    // An index that names no item is ignored.
    virtual void DeleteItem(int index) = 0;
    virtual void ClearItems() = 0;

    virtual bool MultiSelect() const = 0;
    virtual void SetMultiSelect(bool multiSelect) = 0;
    virtual int ItemIndex() const = 0;
    // -1 clears the selection; the item is scrolled into view.
    virtual void SetItemIndex(int index) = 0;
    // For an index that names an item.
    virtual bool Selected(int index) const = 0;
    virtual int SelectedCount() const = 0;
    // Selects the item alone and makes it the current item (in extended mode also the
    // anchor of a Shift+click), scrolled into view; for an index that names an item.
    virtual void SelectOnly(int index) = 0;
    // In extended mode selects every item; in single mode does nothing.
    virtual void SelectAll() = 0;
    // The first item from the top whose bytes pass the test, -1 when none. Each item is
    // handed over as the list stores it, without a copy.
    virtual int FindItem(const std::function<bool(std::string_view bytes)>& test) const = 0;
    // The first item shown at the top of the list.
    virtual int TopIndex() const = 0;
    // Rows are as tall as the text of the font until a height is set.
    virtual int ItemHeight() const = 0;
    virtual void SetItemHeight(int height) = 0;
    // The longest pause, in milliseconds, that the system allows between the keys of one
    // word typed.
    virtual int InputInterval() const = 0;

    std::function<void()> OnUserSelect;
    // The user typed the characters of one key on the list (printable ones, with no Ctrl or
    // Alt held), as bytes in the items' encoding. Returns false when the list did not take
    // them: the key then does what it does on the system's list (a space selects the
    // current item in extended mode).
    std::function<bool(const std::string& text)> OnTyped;
};
