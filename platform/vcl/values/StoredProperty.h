#pragma once

#include "platform/rtl/TObject.h"
#include "platform/vcl/values/Events.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

class TComponent;

// One property that a stored form may give an object: its name, the kind of value it
// takes and how the object takes it. The form loader turns the text's value into a Value
// of that kind, refuses what the kind does not allow, and then calls Set.
struct StoredProperty {
    enum class Kind {
        // A number from Minimum to Maximum, or one of Names.
        Integer,
        // True or False.
        Boolean,
        String,
        // A list of strings.
        Strings,
        // One of Names; with no Names, any name.
        Name,
        // A set of Names, given to Set as the bits of their values.
        Set,
        // The name of one of the form's handlers.
        NotifyEvent,
        MouseEvent,
        // The name of another component of the form that Accepts takes, set once every
        // component of the text exists.
        Reference,
    };

    struct Value {
        // Integer, Boolean (0 or 1), Name and the bits of Set.
        std::int64_t integer { 0 };
        // String, and the name given to Boolean, Name and Reference.
        std::string text;
        std::vector<std::string> strings;
        TNotifyEvent notifyEvent;
        TMouseEvent mouseEvent;
        TComponent* component { nullptr };
    };

    using Names = std::vector<std::pair<std::string, std::int64_t>>;

    std::string name;
    Kind kind { Kind::Integer };
    Names names;
    std::int64_t minimum { std::numeric_limits<int>::min() };
    std::int64_t maximum { std::numeric_limits<int>::max() };
    // Reference: the class the component must be, for the error message, and its test.
    std::string typeName;
    std::function<bool(TComponent*)> accepts;
    // For a setting the layer keeps at the VCL's default: the one name accepted.
    std::string only;
    // Null for a value that is checked and then dropped.
    std::function<void(TObject& target, const Value& value)> set;
};
