#pragma once

#include <QListView>

#include <functional>
#include <string>
#include <string_view>

class ListBoxModel;

// The Qt list behind TListBox, over a model that keeps the bytes of each item's text once
// (ListBoxModel). The selection follows Windows' list box: single selection or
// extended selection, switched at run time, and a user-selection notification that no
// change made from code raises. The list searches nothing itself: typed characters go to
// OnTyped.
class ListBoxWidget : public QListView {
    Q_OBJECT

public:
    explicit ListBoxWidget(QWidget* parent = nullptr);

    int Count() const;
    std::string Item(int index) const;
    // False when the list cannot hold the item.
    bool InsertItem(int index, const std::string& bytes);
    void DeleteItem(int index);
    void ClearItems();

    bool MultiSelect() const;
    void SetMultiSelect(bool multiSelect);
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Selected(int index) const;
    // Selects the row alone, as the current row and the anchor of a Shift+click.
    void SelectOnly(int index);
    void SelectAllItems();
    // The number of selected rows, and the row of the n-th of them from the top (-1 when
    // there are fewer).
    int SelectedCount() const;
    int SelectedRow(int n) const;
    // An assistive tool's selection of a row: a click on it, as the mouse gives one.
    void ReaderSelect(int row);
    // The first row from the top whose stored bytes pass the test, -1 when none.
    int FindItem(const std::function<bool(std::string_view bytes)>& test) const;
    // The view's index of a stored row: the view first hears of every row appended so far.
    QModelIndex IndexOf(int row) const;

    // The user changed the selection: a left click that started on an item, or a key that
    // moved the selection. Never raised for a change made from code.
    std::function<void()> OnUserSelect;
    // The user asked for the context menu; the position is global.
    std::function<void(const QPoint& globalPos)> OnContextMenu;
    // The user typed printable characters with no Ctrl, Alt or Meta held, given in the
    // locale's encoding; returns false when they were not taken, and the key then goes
    // to the view.
    std::function<bool(const std::string& text)> OnTyped;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Qt's own search would start at the current row and decode every row it passes;
    // the typed characters have gone to OnTyped instead.
    void keyboardSearch(const QString&) override { }
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void LeftPress(QMouseEvent* event, bool doubleClick);
    bool Typed(const QKeyEvent* event);
    void RunAsCodeChange(const std::function<void()>& change);
    void KeepCurrentRow();
    void NotifyUserSelect();
    int CurrentRow() const;
    void SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command);

    ListBoxModel* m_model { nullptr };
    // Changes made by this class itself are running; the keyboard notification ignores them.
    int m_codeChanges { 0 };
    bool m_inKeyPress { false };
    bool m_keyChangedSelection { false };
    // A left press started on an item; its release notifies.
    bool m_leftPressPending { false };
    // SelectOnly is choosing the row: whatever modifier is held, the row is selected alone.
    bool m_selectingOnly { false };
};
