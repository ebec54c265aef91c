#pragma once

#include "platform/vcl/native/NativeControl.h"

#include <functional>
#include <string>

// A list of text lines, unsorted, each given as bytes and shown as DisplayText shows them.
// Single selection or extended selection (click, Shift+click, Ctrl+click), switched at run
// time keeping the items, the scroll position and the current item. ItemIndex is the
// selected item in single mode (-1 when none) and the item with the focus rectangle in
// extended mode. OnUserSelect is raised when the user changed the selection (a left click
// inside a list that holds items, a key that moved the selection), never for a change made
// through this interface. Every request for the context menu is reported.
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
    // In extended mode selects every item; in single mode does nothing.
    virtual void SelectAll() = 0;
    // The first item shown at the top of the list.
    virtual int TopIndex() const = 0;
    // Rows are as tall as the text of the font until a height is set.
    virtual int ItemHeight() const = 0;
    virtual void SetItemHeight(int height) = 0;

    std::function<void()> OnUserSelect;
};
