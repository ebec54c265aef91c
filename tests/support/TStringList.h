#pragma once

#include "platform/rtl/TStrings.h"

#include <vector>

// A string list that keeps its items in memory, unsorted, duplicates allowed: the list the
// tests and benchmarks fill where the program fills its list box.
class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(m_items.size()); }
    void Insert(int index, const std::string& text) override
    {
        if (index < 0 || index > Count())
            Error(index);
        m_items.insert(m_items.begin() + index, text);
    }
    void Delete(int index) override
    {
        if (index < 0 || index >= Count())
            return;
        m_items.erase(m_items.begin() + index);
    }
    void Clear() override { m_items.clear(); }

protected:
    std::string Get(int index) const override { return m_items[static_cast<size_t>(index)]; }

private:
    std::vector<std::string> m_items;
};
