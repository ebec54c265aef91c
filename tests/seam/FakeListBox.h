#pragma once

#include "platform/vcl/native/NativeListBox.h"
#include "platform/vcl/values/Events.h"
#include "tests/seam/FakeControl.h"

#include <vector>

// A list box with the selection rules of NativeListBox, driven by the tests' user through
// clicks on items, the arrow keys and typing. A key that OnTyped does not take does
// nothing here.
class FakeListBox : public FakeControl<NativeListBox> {
public:
    int Count() const override { return static_cast<int>(m_items.size()); }
    std::string Item(int index) const override;
    bool InsertItem(int index, const std::string& bytes) override;
    void DeleteItem(int index) override;
    void ClearItems() override;

    bool MultiSelect() const override { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    bool Selected(int index) const override { return m_selected[static_cast<std::size_t>(index)]; }
    int SelectedCount() const override;
    void SelectOnly(int index) override;
    void SelectAll() override;
    int FindItem(const std::function<bool(std::string_view bytes)>& test) const override;
    int TopIndex() const override { return m_top; }
    int ItemHeight() const override { return m_itemHeight; }
    void SetItemHeight(int height) override { m_itemHeight = height; }
    int InputInterval() const override { return 250; }

    // A left click on an item, with Shift or Ctrl as given; an arrow key moving the
    // current item by step; the wheel moving the view by whole rows; the characters of
    // one key typed.
    void UserClickItem(int index, TShiftState shift);
    void UserArrow(int step);
    void UserScroll(int rows);
    void UserType(const std::string& text);

private:
    void MakeCurrent(int index);
    int VisibleRows() const;

    std::vector<std::string> m_items;
    std::vector<bool> m_selected;
    int m_current { -1 };
    int m_anchor { -1 };
    int m_top { 0 };
    int m_itemHeight { 13 };
    bool m_multiSelect { false };
};
