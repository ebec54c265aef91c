#include "core/file_access.h"
#include "dosattrib/AttributeCommand.h"
#include "dosattrib/CommandLine.h"
#include "dosattrib/Usage.h"
#include "platform/win32/Windows.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// Output that could not be written is a failure of the run, as in GNU programs.
int Finish(int status)
{
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "dosattrib: write error\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

int Run(int argc, char** argv)
{
    CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.WhatToDo()) {
    case CommandLine::Action::Help:
        std::cout << HelpText();
        return Finish(0);
    case CommandLine::Action::Version:
        std::cout << VersionText();
        return Finish(0);
    case CommandLine::Action::UsageError:
        std::cerr << "dosattrib: " << line.Error() << '\n'
                  << TryHelpText();
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    AttributeCommand command(line, std::cout, std::cerr);
    bool done = command.Run();
    return Finish(done ? 0 : 1);
}

// Each file's walk says so itself when memory runs out; this is the rest of the run.
int Guarded(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "dosattrib: " << ErrorText(ERROR_NOT_ENOUGH_MEMORY) << '\n';
        return 1;
    }
}

}

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    // Where the system gives the program UTF-8 (its manifest asks for it), the names it
    // prints are UTF-8, and the console is told so for the run and given its own code page
    // back at the end. Older systems give names in the ANSI code page, and the console is
    // left as it is.
    UINT consolePage = GetConsoleOutputCP();
    bool utf8Console = consolePage != 0 && consolePage != CP_UTF8 && GetACP() == CP_UTF8 && SetConsoleOutputCP(CP_UTF8);
    int status = Guarded(argc, argv);
    if (utf8Console)
        SetConsoleOutputCP(consolePage);
    return status;
#else
    return Guarded(argc, argv);
#endif
}
