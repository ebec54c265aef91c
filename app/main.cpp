#include "about_window/Unit2.h"
#include "app/ApplicationTitle.h"
#include "app/StartAnswer.h"
#include "main_window/Unit1.h"
#include "platform/vcl/forms/TApplication.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::optional<StartAnswer> answer = AnswerInsteadOfWindows(std::vector<std::string>(argv + 1, argv + argc),
        [](const char* name) { return std::getenv(name); });
    if (answer) {
        std::cerr << answer->err;
        std::cout << answer->out << std::flush;
        // Output that could not be written is a failure, as in GNU programs.
        if (!std::cout) {
            std::cerr << "attribox: write error\n";
            return answer->status == 0 ? 1 : answer->status;
        }
        return answer->status;
    }
    TApplication application(argc, argv);
    Application->SetTitle(ApplicationTitle(Application->ExeName()));
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
