#pragma once

#include "platform/vcl/native/NativeListBox.h"
#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/QtControl.h"

class ItemHeightDelegate;

// The Qt back end's list box: ListBoxWidget with rows of a set height, Windows'
// client edge and its focus rectangle.
class QtListBox : public QtControl<NativeListBox, ListBoxWidget> {
public:
    QtListBox();

    int Count() const override { return m_widget->Count(); }
    std::string Item(int index) const override { return m_widget->Item(index); }
    bool InsertItem(int index, const std::string& bytes) override { return m_widget->InsertItem(index, bytes); }
    void DeleteItem(int index) override { m_widget->DeleteItem(index); }
    void ClearItems() override { m_widget->ClearItems(); }

    bool MultiSelect() const override { return m_widget->MultiSelect(); }
    void SetMultiSelect(bool multiSelect) override { m_widget->SetMultiSelect(multiSelect); }
    int ItemIndex() const override { return m_widget->ItemIndex(); }
    void SetItemIndex(int index) override { m_widget->SetItemIndex(index); }
    bool Selected(int index) const override { return m_widget->Selected(index); }
    int SelectedCount() const override { return m_widget->SelectedCount(); }
    void SelectOnly(int index) override { m_widget->SelectOnly(index); }
    void SelectAll() override { m_widget->SelectAllItems(); }
    int FindItem(const std::function<bool(std::string_view bytes)>& test) const override { return m_widget->FindItem(test); }
    int TopIndex() const override;
    int ItemHeight() const override;
    void SetItemHeight(int height) override;
    int InputInterval() const override;

    // The list's own background is the base colour under its items.
    void SetColor(TColor color, bool fill) override;
    // The list reports every context-menu request through OnContextMenu.
    void SetContextMenu(bool) override { }

private:
    ItemHeightDelegate* m_delegate { nullptr };
};
