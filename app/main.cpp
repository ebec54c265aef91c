/*
 * Titles the application after its program file, then creates both forms before Run, whose return
 * ends the program with status 0.
 */
#include "about_window/Unit2.h"
#include "app/ApplicationTitle.h"
#include "main_window/Unit1.h"
#include "platform/vcl/forms/TApplication.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    Application->SetTitle(ApplicationTitle(Application->ExeName()));
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
