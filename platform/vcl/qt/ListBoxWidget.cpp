#include "platform/vcl/qt/ListBoxWidget.h"

#include "platform/vcl/qt/AccessibleFactory.h"
#include "platform/vcl/qt/ListBoxModel.h"
#include "platform/vcl/qt/PostLeftClick.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

ListBoxWidget::ListBoxWidget(QWidget* parent)
    : QListView(parent)
    , m_model(new ListBoxModel(this))
{
    InstallAccessibleFactory();
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every item is one line of the same font; without uniform sizes the first paint
    // measures every item, which takes over a second for 100,000 names.
    setUniformItemSizes(true);
    setWordWrap(false);
    // A name wider than the list is cut off at its right edge, with no ellipsis and no
    // horizontal scroll bar.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A published block is laid out at once rather than at a later turn, so that the scroll
    // range is right as soon as the rows are there.
    m_model->OnBlockPublished = [this] { executeDelayedItemsLayout(); };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_inKeyPress && m_codeChanges == 0) {
            m_keyChangedSelection = true;
        }
    });
}

int ListBoxWidget::Count() const
{
    return m_model->Count();
}

std::string ListBoxWidget::Item(int index) const
{
    return std::string(m_model->Item(index));
}

bool ListBoxWidget::InsertItem(int index, const std::string& bytes)
{
    bool inserted = false;
    RunAsCodeChange([&] {
        inserted = m_model->Insert(index, bytes);
        KeepCurrentRow();
    });
    return inserted;
}

void ListBoxWidget::DeleteItem(int index)
{
    if (index < 0 || index >= Count()) {
        return;
    }
    RunAsCodeChange([&] {
        // Qt selects a neighbour when the selected item goes; Windows' list box is left
        // with no selection instead.
        const bool wasSelected = !MultiSelect() && Selected(index);
        m_model->Delete(index);
        if (wasSelected) {
            clearSelection();
        }
        KeepCurrentRow();
    });
}

void ListBoxWidget::ClearItems()
{
    RunAsCodeChange([&] { m_model->Clear(); });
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
        m_model->Publish();
        const int scrollPosition = verticalScrollBar()->value();
        if (multiSelect) {
            const int selectedRow = ItemIndex();
            setSelectionMode(QAbstractItemView::ExtendedSelection);
            clearSelection();
            if (selectedRow >= 0) {
                SetCurrentRow(selectedRow, QItemSelectionModel::NoUpdate);
            }
            KeepCurrentRow();
        } else {
            const int row = CurrentRow();
            setSelectionMode(QAbstractItemView::SingleSelection);
            clearSelection();
            if (row >= 0) {
                SetCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            }
        }
        verticalScrollBar()->setValue(scrollPosition);
    });
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.multiSelectable = true;
        changed.extSelectable = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

int ListBoxWidget::ItemIndex() const
{
    if (MultiSelect()) {
        return CurrentRow();
    }
    // The current row is no answer here: Qt makes row 0 current, unselected, whenever the
    // list gains the focus by keyboard. The ranges are read rather than the selected
    // indexes, which would be one entry per row.
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void ListBoxWidget::SetItemIndex(int index)
{
    RunAsCodeChange([&] {
        const bool valid = index >= 0 && index < Count();
        if (MultiSelect()) {
            if (valid) {
                SetCurrentRow(index, QItemSelectionModel::NoUpdate);
            }
        } else if (valid) {
            SetCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        } else {
            clearSelection();
        }
    });
}

bool ListBoxWidget::Selected(int index) const
{
    // A row the view has not heard of yet cannot be selected.
    if (index < 0 || index >= m_model->rowCount()) {
        return false;
    }
    return selectionModel()->isSelected(m_model->index(index));
}

void ListBoxWidget::SelectOnly(int index)
{
    if (index < 0 || index >= Count()) {
        return;
    }
    RunAsCodeChange([&] {
        // The view's own setCurrentIndex, unlike the selection model's, also makes the row
        // the anchor of the next Shift+click.
        m_selectingOnly = true;
        setCurrentIndex(IndexOf(index));
        m_selectingOnly = false;
    });
}

void ListBoxWidget::SelectAllItems()
{
    RunAsCodeChange([&] {
        m_model->Publish();
        selectAll();
    });
}

int ListBoxWidget::SelectedCount() const
{
    int count = 0;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        count += range.height();
    return count;
}

int ListBoxWidget::SelectedRow(int n) const
{
    // Ranges in the order they were selected; a reader counts selected rows from the top.
    QList<QItemSelectionRange> ranges = selectionModel()->selection();
    std::sort(ranges.begin(), ranges.end(), [](const QItemSelectionRange& a, const QItemSelectionRange& b) {
        return a.top() < b.top();
    });
    for (const QItemSelectionRange& range : ranges) {
        if (n < range.height())
            return n < 0 ? -1 : range.top() + n;
        n -= range.height();
    }
    return -1;
}

int ListBoxWidget::FindItem(const std::function<bool(std::string_view bytes)>& test) const
{
    for (int row = 0; row < Count(); ++row) {
        if (test(m_model->Item(row))) {
            return row;
        }
    }
    return -1;
}

void ListBoxWidget::ReaderSelect(int row)
{
    // The row is brought into view when the click is given, after a fill that is under way.
    PostLeftClick(*viewport(), [this, row] {
        if (row >= Count())
            return QPointF(-1, -1);
        scrollTo(IndexOf(row));
        return QRectF(visualRect(IndexOf(row))).center();
    });
}

QModelIndex ListBoxWidget::IndexOf(int row) const
{
    m_model->Publish();
    return m_model->index(row);
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event)
{
    // Qt's views select on any button; Windows' list box selects on the left one only,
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
    // A press below the last item, or on an empty list, finds no item: Windows' list box
    // then changes nothing and notifies nothing (Qt's would clear the selection). The
    // focus has come with the press already.
    m_leftPressPending = indexAt(event->position().toPoint()).isValid();
    if (!m_leftPressPending) {
        event->accept();
        return;
    }
    if (doubleClick) {
        QListView::mouseDoubleClickEvent(event);
    } else {
        QListView::mousePressEvent(event);
    }
}

void ListBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) {
        event->ignore();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void ListBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QListView::mouseReleaseEvent(event);
    if (m_leftPressPending) {
        m_leftPressPending = false;
        NotifyUserSelect();
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 asks for the context menu as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(this, &request);
        return;
    }
    if (Typed(event)) {
        event->accept();
        return;
    }
    // No Qt signal says "the user changed the selection": note every change that the
    // base class makes for this key, and notify once afterwards.
    m_keyChangedSelection = false;
    m_inKeyPress = true;
    QListView::keyPressEvent(event);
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
    // Qt places a keyboard request at the current item; Windows' list box opens its
    // menu at its own top-left corner.
    if (event->reason() == QContextMenuEvent::Mouse) {
        OnContextMenu(event->globalPos());
    } else {
        OnContextMenu(mapToGlobal(QPoint(0, 0)));
    }
}

bool ListBoxWidget::Typed(const QKeyEvent* event)
{
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    const bool held = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier;
    return printable && !held && OnTyped && OnTyped(text.toLocal8Bit().toStdString());
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    if (m_selectingOnly) {
        return QItemSelectionModel::ClearAndSelect;
    }
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl+click or Ctrl+Space on the selected item would leave a single list with no
    // selection, which Windows' list box never does from the user's hand.
    if (!MultiSelect() && command.testFlag(QItemSelectionModel::Deselect)) {
        command &= ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Deselect);
        command |= QItemSelectionModel::ClearAndSelect;
    }
    return command;
}

void ListBoxWidget::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // QListView tells an assistive tool of a change through its first selected index, but
    // finds it by listing every selected index: after a select-all, one per row. The first
    // row of the first range is the same row.
    if (QAccessible::isActive()) {
        const auto notify = [this](const QItemSelection& ranges, QAccessible::Event kind) {
            if (ranges.isEmpty())
                return;
            QAccessibleEvent event(this, kind);
            event.setChild(ranges.first().top());
            QAccessible::updateAccessibility(&event);
        };
        notify(selected, QAccessible::SelectionAdd);
        notify(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ListBoxWidget::RunAsCodeChange(const std::function<void()>& change)
{
    ++m_codeChanges;
    change();
    --m_codeChanges;
}

void ListBoxWidget::KeepCurrentRow()
{
    // Windows' extended list box always has a caret item while it holds any.
    if (MultiSelect() && Count() > 0 && CurrentRow() < 0) {
        SetCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

int ListBoxWidget::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBoxWidget::SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(IndexOf(row), command);
}

void ListBoxWidget::NotifyUserSelect()
{
    if (OnUserSelect) {
        OnUserSelect();
    }
}
