#pragma once

#include "platform/vcl/reader/FormValue.h"

#include <string>

// "Name = value" inside an object; the name may be dotted, as in "Font.Name".
struct FormProperty {
    std::string name;
    FormValue value;
    int line { 0 };
};
