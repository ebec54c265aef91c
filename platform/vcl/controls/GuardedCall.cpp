#include "platform/vcl/controls/GuardedCall.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/forms/TApplication.h"

#include <cstdio>

namespace {

void Report(const std::exception& failure)
{
    if (Application)
        Application->HandleException(failure);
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
