#pragma once

#include "platform/vcl/native/NativeListBox.h"
#include "platform/vcl/windows/Win32Control.h"

// The system's LISTBOX, notifying (LBS_NOTIFY): every left click in it and every key that
// moves its selection comes as LBN_SELCHANGE. The items are bytes, shown as the ANSI code
// page shows them. Typed characters go to OnTyped instead of the system's own search for
// the next item that begins with the last letter. Extended selection is a style the control takes only when it is made,
// so switching it makes the control again, with the items, the selection, the caret, the
// top item, the focus and the place in the tab order kept.
class Win32ListBox : public Win32Control<NativeListBox> {
public:
    Win32ListBox();

    int Count() const override;
    std::string Item(int index) const override;
    bool InsertItem(int index, const std::string& bytes) override;
    void DeleteItem(int index) override;
    void ClearItems() override;
    bool MultiSelect() const override { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    bool Selected(int index) const override;
    int SelectedCount() const override;
    void SelectOnly(int index) override;
    void SelectAll() override;
    int FindItem(const std::function<bool(std::string_view bytes)>& test) const override;
    int TopIndex() const override;
    int ItemHeight() const override;
    void SetItemHeight(int height) override;
    int InputInterval() const override;

protected:
    void UseAccessibleName(const std::string& name) override;
    bool Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    static DWORD Style(bool multiSelect);
    bool Typed(const std::string& text);

    int m_itemHeight { 0 };
    bool m_multiSelect { false };
};
