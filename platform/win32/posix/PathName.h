#pragma once

#include <string_view>

// The parts of a path that the file calls look at. Separators at the end of a path are
// not part of its last component: "dir/name/" names "name" in "dir".

// The last component of path.
std::string_view LastComponent(std::string_view path);

// The folder that holds the last component of path: "/" for an entry of the root, and
// empty for a bare name, which lies in the working folder.
std::string_view ParentFolder(std::string_view path);
