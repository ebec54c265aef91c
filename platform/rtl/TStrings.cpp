#include "platform/rtl/TStrings.h"

#include "platform/rtl/EStringListError.h"
#include "platform/rtl/SysUtils.h"

std::string TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        Error(index);
    return Get(index);
}

int TStrings::Add(const std::string& text)
{
    int index = Count();
    Insert(index, text);
    return index;
}

void TStrings::Error(int index)
{
    throw EStringListError(Format("List index out of bounds (%d)", index));
}
