#include "platform/vcl/widgets/ListBoxWidget.h"

#include "platform/vcl/widgets/ListBoxItem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

ListBoxWidget::ListBoxWidget(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Every item is one line of the same font; without uniform sizes the first paint
    // measures every item, which takes over a second for 100,000 names.
    setUniformItemSizes(true);
    setWordWrap(false);
    // A name wider than the list is cut off at its right edge, with no ellipsis and no
    // horizontal scroll bar.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_inKeyPress && m_codeChanges == 0) {
            m_keyChangedSelection = true;
        }
    });
}

int ListBoxWidget::Count() const
{
    return count();
}

std::string ListBoxWidget::Item(int index) const
{
    const QListWidgetItem* listItem = item(index);
    if (listItem == nullptr || listItem->type() != ListBoxItem::ItemType) {
        return {};
    }
    return static_cast<const ListBoxItem*>(listItem)->Bytes();
}

void ListBoxWidget::InsertItem(int index, const std::string& bytes)
{
    RunAsCodeChange([&] {
        insertItem(index, new ListBoxItem(bytes));
        KeepCurrentRow();
    });
}

void ListBoxWidget::DeleteItem(int index)
{
    if (index < 0 || index >= count()) {
        return;
    }
    RunAsCodeChange([&] {
        // Qt selects a neighbour when the selected item goes; the platform's list is left
        // with no selection instead.
        const bool wasSelected = !MultiSelect() && Selected(index);
        delete takeItem(index);
        if (wasSelected) {
            clearSelection();
        }
        KeepCurrentRow();
    });
}

void ListBoxWidget::ClearItems()
{
    RunAsCodeChange([&] { clear(); });
}

bool ListBoxWidget::MultiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListBoxWidget::SetMultiSelect(bool multiSelect)
{
    if (multiSelect == MultiSelect()) {
        return;
    }
    RunAsCodeChange([&] {
        const int scrollPosition = verticalScrollBar()->value();
        if (multiSelect) {
            const int selectedRow = ItemIndex();
            setSelectionMode(QAbstractItemView::ExtendedSelection);
            clearSelection();
            if (selectedRow >= 0) {
                setCurrentRow(selectedRow, QItemSelectionModel::NoUpdate);
            }
            KeepCurrentRow();
        } else {
            const int row = currentRow();
            setSelectionMode(QAbstractItemView::SingleSelection);
            clearSelection();
            if (row >= 0) {
                setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            }
        }
        verticalScrollBar()->setValue(scrollPosition);
    });
}

int ListBoxWidget::ItemIndex() const
{
    if (MultiSelect()) {
        return currentRow();
    }
    // The current row is no answer here: Qt makes row 0 current, unselected, whenever the
    // list gains the focus by keyboard.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBoxWidget::SetItemIndex(int index)
{
    RunAsCodeChange([&] {
        const bool valid = index >= 0 && index < count();
        if (MultiSelect()) {
            if (valid) {
                setCurrentRow(index, QItemSelectionModel::NoUpdate);
            }
        } else if (valid) {
            setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        } else {
            clearSelection();
        }
    });
}

bool ListBoxWidget::Selected(int index) const
{
    const QListWidgetItem* listItem = item(index);
    return listItem != nullptr && listItem->isSelected();
}

void ListBoxWidget::SelectAllItems()
{
    RunAsCodeChange([&] { selectAll(); });
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event)
{
    // Qt's views select on any button; the platform's list selects on the left one only,
    // and the context menu still arrives for an ignored right press.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    LeftPress(event, false);
}

void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    LeftPress(event, true);
}

void ListBoxWidget::LeftPress(QMouseEvent* event, bool doubleClick)
{
    m_leftPressPending = count() > 0;
    // A press below the last item would clear Qt's selection; the platform's list keeps it.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    if (doubleClick) {
        QListWidget::mouseDoubleClickEvent(event);
    } else {
        QListWidget::mousePressEvent(event);
    }
}

void ListBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) {
        event->ignore();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ListBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    if (m_leftPressPending) {
        m_leftPressPending = false;
        NotifyUserSelect();
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event)
{
    // No Qt signal says "the user changed the selection": note every change that the
    // base class makes for this key, type-ahead included, and notify once afterwards.
    m_keyChangedSelection = false;
    m_inKeyPress = true;
    QListWidget::keyPressEvent(event);
    m_inKeyPress = false;
    if (m_keyChangedSelection) {
        m_keyChangedSelection = false;
        NotifyUserSelect();
    }
}

void ListBoxWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!OnContextMenu) {
        return;
    }
    // Qt places a keyboard request at the current item; the platform's list opens its
    // menu at its own top-left corner.
    if (event->reason() == QContextMenuEvent::Mouse) {
        OnContextMenu(event->globalPos());
    } else {
        OnContextMenu(mapToGlobal(QPoint(0, 0)));
    }
}

namespace {

// Letters match in either case, as the platform's list box matches them; other bytes match
// only themselves.
bool StartsWithIgnoringCase(const std::string& name, const std::string& prefix)
{
    if (name.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(name[i])) != lower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}

void ListBoxWidget::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    if (!m_sinceLastTyped.isValid() || m_sinceLastTyped.elapsed() > QApplication::keyboardInputInterval())
        m_typedPrefix.clear();
    m_sinceLastTyped.start();
    m_typedPrefix += search.toLocal8Bit().toStdString();
    // The bytes are compared as they are stored: decoding every row to search it would cost
    // a pass over the whole list for each key.
    for (int row = 0; row < count(); ++row) {
        if (StartsWithIgnoringCase(Item(row), m_typedPrefix)) {
            setCurrentIndex(model()->index(row, 0));
            return;
        }
    }
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Ctrl+click or Ctrl+Space on the selected item would leave a single list with no
    // selection, which the platform's list never does from the user's hand.
    if (!MultiSelect() && command.testFlag(QItemSelectionModel::Deselect)) {
        command &= ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Deselect);
        command |= QItemSelectionModel::ClearAndSelect;
    }
    return command;
}

void ListBoxWidget::RunAsCodeChange(const std::function<void()>& change)
{
    ++m_codeChanges;
    change();
    --m_codeChanges;
}

void ListBoxWidget::KeepCurrentRow()
{
    // The platform's extended list always has a caret item while it holds any.
    if (MultiSelect() && count() > 0 && currentRow() < 0) {
        setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

void ListBoxWidget::NotifyUserSelect()
{
    if (OnUserSelect) {
        OnUserSelect();
    }
}
