#include "platform/vcl/controls/ListItemText.h"

#include "platform/vcl/qt/ListBoxModel.h"

std::string ListItemText(const std::string& bytes)
{
    return ListBoxModel::DisplayText(bytes).toUtf8().toStdString();
}
