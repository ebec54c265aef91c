#pragma once

#include <functional>

// Every call from the layer into the program's own code goes through here. A failure it
// raises ends that call and goes to Application->HandleException, which shows the error
// box; it never travels on into Qt's event handling. Returns false when the call failed.
bool GuardedCall(const std::function<void()>& call);
