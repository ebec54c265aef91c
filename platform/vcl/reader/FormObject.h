#pragma once

#include "platform/vcl/reader/FormProperty.h"

#include <string>
#include <vector>

// "object Name: TClass" with its properties and the objects nested in it, in written order.
struct FormObject {
    std::string name;
    std::string className;
    int line { 0 };
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};
