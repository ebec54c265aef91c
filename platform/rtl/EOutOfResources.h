#pragma once

#include "platform/rtl/Exception.h"

// Raised when a control refuses to take more, as a list that cannot insert a line.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
