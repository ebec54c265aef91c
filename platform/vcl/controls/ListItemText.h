#pragma once

#include <string>

// The text a list box shows for an item's bytes, as UTF-8: the bytes decoded as the list
// decodes them, each byte that is not valid UTF-8 shown as "\xHH" and each control character
// as a visible symbol. Messages that name an item use it, so that the user finds the name
// as the list shows it.
std::string ListItemText(const std::string& bytes);
