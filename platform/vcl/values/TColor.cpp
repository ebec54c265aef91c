#include "platform/vcl/values/TColor.h"

const std::vector<std::pair<std::string, std::int64_t>>& ColorNames()
{
    static const std::vector<std::pair<std::string, std::int64_t>> names {
        { "clWindow", clWindow },
        { "clWindowText", clWindowText },
        { "clBtnFace", clBtnFace },
        { "clHotLight", clHotLight },
        { "clMaroon", clMaroon },
        { "clNavy", clNavy },
        { "clRed", clRed },
        { "clBlue", clBlue },
    };
    return names;
}
