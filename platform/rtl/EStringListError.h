#pragma once

#include "platform/rtl/Exception.h"

// Raised by a string list for an index that names no item.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};
