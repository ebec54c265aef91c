#pragma once

#include "about_window/Unit2.h"
#include "main_window/Unit1.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TestApplication.h"

#include <memory>
#include <string>

// The program's two forms, made in a working folder as the program makes them at start:
// the About window in Form2, which the main window's handlers reach, and the main window
// over the folder's entries. They go in the reverse order, and the working folder with them.
class ProgramForms {
public:
    explicit ProgramForms(const std::string& folder)
        : m_working(folder)
    {
        Form2 = new TForm2(&TestApplication());
        m_main = std::make_unique<TForm1>(&TestApplication());
    }

    ~ProgramForms()
    {
        m_main.reset();
        delete Form2;
        Form2 = nullptr;
    }

    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    TForm1* Main() const { return m_main.get(); }

private:
    ScopedWorkingFolder m_working;
    std::unique_ptr<TForm1> m_main;
};
