#pragma once

#include "platform/vcl/controls/TListBoxStrings.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/values/Events.h"

#include <chrono>
#include <string>

class NativeListBox;

// A list of text lines, unsorted. MultiSelect switches between single selection and
// extended selection (click, Shift+click, Ctrl+click) at run time, keeping the items, the
// scroll position and the current item. ItemIndex is the selected item in single mode (-1
// when none) and the item with the focus rectangle in extended mode. OnClick runs when the
// user changes the selection, never for a change made from code.
//
// Typing on the list selects the first item from the top whose text begins with the
// letters typed so far, in either case; a pause longer than the system's input interval
// starts a new word. In extended mode the item found is selected alone. A word that no item
// begins with, or that finds the item already selected, changes nothing.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);

    TStrings& Items() { return m_items; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const;
    void SetMultiSelect(bool multiSelect);
    // Multiple selection is always the extended kind, and the list is never sorted.
    bool ExtendedSelect() const { return true; }
    bool Sorted() const { return false; }
    // The first item shown at the top of the list.
    int TopIndex() const;
    int ItemHeight() const;
    void SetItemHeight(int height);
    void SelectAll();
    // Raises EStringListError for an index that names no item.
    bool Selected(int index) const;
    void Clear() { m_items.Clear(); }

    const PropertyList& StoredProperties() const override;

    TNotifyEvent OnClick;

private:
    TListBox(TComponent* owner, std::unique_ptr<NativeListBox> list);
    void UserChangedSelection();
    bool Typed(const std::string& text);

    NativeListBox* m_list { nullptr };
    TListBoxStrings m_items;
    // The word typed so far and when its last key came.
    std::string m_typed;
    std::chrono::steady_clock::time_point m_lastTyped {};
};
