#include "tests/seam/FakeListBox.h"

#include <algorithm>

std::string FakeListBox::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)] : std::string();
}

bool FakeListBox::InsertItem(int index, const std::string& bytes)
{
    m_items.insert(m_items.begin() + index, bytes);
    m_selected.insert(m_selected.begin() + index, false);
    if (m_current >= index)
        ++m_current;
    return true;
}

void FakeListBox::DeleteItem(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    m_selected.erase(m_selected.begin() + index);
    if (m_current == index)
        m_current = std::min(index, Count() - 1);
    else if (m_current > index)
        --m_current;
    m_top = std::clamp(m_top, 0, std::max(Count() - 1, 0));
}

void FakeListBox::ClearItems()
{
    m_items.clear();
    m_selected.clear();
    m_current = -1;
    m_top = 0;
}

void FakeListBox::SetMultiSelect(bool multiSelect)
{
    if (multiSelect == m_multiSelect)
        return;
    // The selected item becomes the current one of the extended mode, and the current one
    // the selected item of the single mode.
    int current = multiSelect ? ItemIndex() : m_current;
    m_multiSelect = multiSelect;
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_current = current;
    if (!multiSelect && current >= 0)
        m_selected[static_cast<std::size_t>(current)] = true;
}

int FakeListBox::ItemIndex() const
{
    if (m_multiSelect)
        return m_current;
    auto found = std::find(m_selected.begin(), m_selected.end(), true);
    return found == m_selected.end() ? -1 : static_cast<int>(found - m_selected.begin());
}

void FakeListBox::SetItemIndex(int index)
{
    bool valid = index >= 0 && index < Count();
    if (m_multiSelect) {
        if (valid)
            MakeCurrent(index);
    } else if (valid) {
        SelectOnly(index);
    } else {
        std::fill(m_selected.begin(), m_selected.end(), false);
    }
}

int FakeListBox::SelectedCount() const
{
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

void FakeListBox::SelectAll()
{
    if (m_multiSelect)
        std::fill(m_selected.begin(), m_selected.end(), true);
}

int FakeListBox::FindItem(const std::function<bool(std::string_view bytes)>& test) const
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [&](const std::string& item) { return test(item); });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void FakeListBox::UserClickItem(int index, TShiftState shift)
{
    if (m_multiSelect && shift.Contains(ssCtrl)) {
        m_selected[static_cast<std::size_t>(index)] = !m_selected[static_cast<std::size_t>(index)];
        m_anchor = index;
        MakeCurrent(index);
    } else if (m_multiSelect && shift.Contains(ssShift) && m_anchor >= 0) {
        std::fill(m_selected.begin(), m_selected.end(), false);
        for (int i = std::min(m_anchor, index); i <= std::max(m_anchor, index); ++i)
            m_selected[static_cast<std::size_t>(i)] = true;
        MakeCurrent(index);
    } else {
        SelectOnly(index);
    }
    if (OnUserSelect)
        OnUserSelect();
}

void FakeListBox::UserArrow(int step)
{
    int from = m_current < 0 ? 0 : m_current + step;
    int index = std::clamp(from, 0, Count() - 1);
    if (index < 0 || (index == m_current && Selected(index)))
        return;
    SelectOnly(index);
    if (OnUserSelect)
        OnUserSelect();
}

void FakeListBox::UserScroll(int rows)
{
    m_top = std::clamp(m_top + rows, 0, std::max(Count() - VisibleRows(), 0));
}

void FakeListBox::UserType(const std::string& text)
{
    if (OnTyped)
        OnTyped(text);
}

void FakeListBox::SelectOnly(int index)
{
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_selected[static_cast<std::size_t>(index)] = true;
    m_anchor = index;
    MakeCurrent(index);
}

void FakeListBox::MakeCurrent(int index)
{
    m_current = index;
    // The current item is scrolled into view.
    if (index < m_top)
        m_top = index;
    else if (index >= m_top + VisibleRows())
        m_top = index - VisibleRows() + 1;
}

int FakeListBox::VisibleRows() const
{
    return std::max(height / std::max(m_itemHeight, 1), 1);
}
