#pragma once

#include "platform/rtl/TStrings.h"

#include <vector>

// A string list that keeps its items in memory, unsorted, duplicates allowed.
class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(m_items.size()); }
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override { m_items.clear(); }

protected:
    std::string Get(int index) const override { return m_items[static_cast<size_t>(index)]; }

private:
    std::vector<std::string> m_items;
};
