#include "platform/vcl/controls/TListBoxStrings.h"

#include "platform/rtl/EOutOfResources.h"
#include "platform/vcl/native/NativeListBox.h"

TListBoxStrings::TListBoxStrings(NativeListBox& list)
    : m_list(list)
{
}

int TListBoxStrings::Count() const
{
    return m_list.Count();
}

void TListBoxStrings::Insert(int index, const std::string& text)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count() || !m_list.InsertItem(index, text))
        throw EOutOfResources("Unable to insert a line");
}

void TListBoxStrings::Delete(int index)
{
    m_list.DeleteItem(index);
}

void TListBoxStrings::Clear()
{
    m_list.ClearItems();
}

std::string TListBoxStrings::Get(int index) const
{
    return m_list.Item(index);
}
