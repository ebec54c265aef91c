#pragma once

#include <exception>
#include <functional>

// Every call from the layer into the program's own code goes through here. A failure it
// raises ends that call and goes to the failure handler; it never travels on into the back
// end's event handling. Returns false when the call failed.
bool GuardedCall(const std::function<void()>& call);

// Where a guarded call's failure goes: the application object sets its HandleException,
// which shows the error box, for as long as it lives. While none is set, the failure is
// written to the standard error.
void SetFailureHandler(std::function<void(const std::exception&)> handler);
