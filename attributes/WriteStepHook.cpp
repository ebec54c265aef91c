#include "attributes/WriteStepHook.h"

#include <utility>

namespace {

std::function<void()>& Hook()
{
    static std::function<void()> hook;
    return hook;
}

}

void SetWriteStepHook(std::function<void()> hook)
{
    Hook() = std::move(hook);
}

void RunWriteStepHook()
{
    if (Hook())
        Hook()();
}
