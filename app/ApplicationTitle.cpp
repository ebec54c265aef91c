#include "app/ApplicationTitle.h"

#include "platform/rtl/SysUtils.h"

std::string ApplicationTitle(const std::string& programPath)
{
    std::string title = programPath.substr(programPath.find_last_of(PathDelim) + 1);
    title = title.substr(0, title.find('.'));
    for (size_t i = 1; i < title.size(); ++i) {
        char& c = title[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return title;
}
