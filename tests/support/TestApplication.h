#pragma once

#include "platform/vcl/forms/TApplication.h"

// The one application object of a test program, made on first use. attribox_add_test runs
// every test under the offscreen platform.
inline TApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "attribox_test";
    static char* argv[] = { name, nullptr };
    static TApplication* application = new TApplication(argc, argv);
    return *application;
}
