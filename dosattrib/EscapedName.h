#pragma once

#include <string>
#include <string_view>

// A name as one line of output shows it, so that a reader that splits lines never breaks
// it and two names never look alike: a backslash becomes "\\" where a name can hold one
// (on Windows it only separates the parts of a path, and stays as it is); a control
// character becomes its C escape (\a \b \t \n \v \f \r) or three octal digits ("\033"),
// as do DEL, the C1 controls and the line and paragraph separators U+2028 and U+2029; a
// byte that is not part of valid UTF-8 becomes three octal digits ("\377"). Every other
// byte, valid UTF-8 included, is shown as it is, whatever the locale.
std::string EscapedName(std::string_view name);
