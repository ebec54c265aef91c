#include "platform/rtl/TStringList.h"

void TStringList::Insert(int index, const std::string& text)
{
    if (index < 0 || index > Count())
        Error(index);
    m_items.insert(m_items.begin() + index, text);
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
}
