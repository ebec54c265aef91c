#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One property value of a stored form, kept as the text wrote it.
struct FormValue {
    enum class Kind {
        Integer,
        String,
        Identifier,
        Set,
        List,
        Binary,
    };

    Kind kind { Kind::Integer };
    std::int64_t integer { 0 };
    // A string's bytes (character codes written as #nnn are stored as UTF-8), or an
    // identifier's name.
    std::string text;
    // The names in a set, in written order.
    std::vector<std::string> elements;
    // The values in a list, in written order.
    std::vector<FormValue> items;
    std::vector<std::uint8_t> bytes;
};
