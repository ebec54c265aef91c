#pragma once

#include <functional>

// Called before each step of a write that changes an entry, and before each undo. It is
// empty in the programs; a test sets it to rename entries while a write is under way.
void SetWriteStepHook(std::function<void()> hook);
void RunWriteStepHook();
