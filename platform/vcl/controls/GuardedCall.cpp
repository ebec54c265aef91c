#include "platform/vcl/controls/GuardedCall.h"

#include "platform/rtl/Exception.h"

#include <cstdio>
#include <utility>

namespace {

std::function<void(const std::exception&)>& FailureHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}

void Report(const std::exception& failure)
{
    if (FailureHandler())
        FailureHandler()(failure);
    else
        std::fprintf(stderr, "%s\n", failure.what());
}

}

bool GuardedCall(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const std::exception& failure) {
        Report(failure);
    } catch (...) {
        Report(Exception("An unknown failure was raised"));
    }
    return false;
}

void SetFailureHandler(std::function<void(const std::exception&)> handler)
{
    FailureHandler() = std::move(handler);
}
