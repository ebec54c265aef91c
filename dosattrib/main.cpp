#include "dosattrib/AttributeCommand.h"
#include "dosattrib/CommandLine.h"
#include "dosattrib/Usage.h"

#include <iostream>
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

}

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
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
