#include "platform/vcl/controls/ListItemText.h"

#include "platform/vcl/widgets/ListBoxItem.h"

std::string ListItemText(const std::string& bytes)
{
    return ListBoxItem::DisplayText(bytes).toUtf8().toStdString();
}
