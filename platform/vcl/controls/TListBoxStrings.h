#pragma once

#include "platform/rtl/TStrings.h"

class NativeListBox;

// The items of a list box: every change shows in the list at once, and none raises the
// list's OnClick.
class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(NativeListBox& list);

    int Count() const override;
    // An index outside 0 to Count (with -1 meaning the end), or an item the list has no
    // room for, raises EOutOfResources "Unable to insert a line", as Windows' list
    // does.
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override;

protected:
    std::string Get(int index) const override;

private:
    NativeListBox& m_list;
};
