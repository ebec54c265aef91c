#include "platform/win32/posix/PathName.h"

namespace {

std::string_view WithoutTrailingSeparators(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

}

std::string_view LastComponent(std::string_view path)
{
    path = WithoutTrailingSeparators(path);
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

std::string_view ParentFolder(std::string_view path)
{
    path = WithoutTrailingSeparators(path);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}
