#pragma once

#include <string>

// The text a list box shows for an item's bytes, as UTF-8: the bytes decoded as the list
// decodes them, each control character shown as a visible symbol. Messages that name an
// item use it, so that the user finds the name as the list shows it.
std::string ListItemText(const std::string& bytes);
