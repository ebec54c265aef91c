#pragma once

#include <string>

// The application title made from the program file's path: the file name up to its first
// ".", with every character after the first in lower case ("EDITOR.EXE" gives "Editor"). The
// name is read in the locale's encoding, so letters beyond ASCII are lowered too.
std::string ApplicationTitle(const std::string& programPath);
