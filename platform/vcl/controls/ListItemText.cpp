#include "platform/vcl/controls/ListItemText.h"

#include "platform/vcl/native/NativeBackEnd.h"

std::string ListItemText(const std::string& bytes)
{
    return NativeBackEnd::Get().ListItemText(bytes);
}
