#pragma once

#include <string>
#include <typeinfo>

// The name a class is declared with, without its namespaces: "TForm1".
std::string TypeName(const std::type_info& type);
