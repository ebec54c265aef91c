#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// The whole life of the program in one run: Form1 is created first and becomes the main
// window, Form2 stays hidden until "&Author", and closing the main window while the About
// window is open ends the run with exit code 0.
TEST(Lifecycle, ClosingTheMainWindowWithTheAboutWindowOpenEndsTheRunWithZero)
{
    TempFolder folder;
    folder.File("a.txt");
    ScopedWorkingFolder working(folder.Path());
    TestApplication();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    ASSERT_EQ(Application->MainForm(), Form1);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->ListBox1->Items().Count(), 1);

    bool aboutWasShown = false;
    bool mainWasMaximised = false;
    QTimer::singleShot(0, [&] {
        mainWasMaximised = WidgetOf(*Form1)->window()->isMaximized();
        Form1->Author1Click(Form1->Author1);
        aboutWasShown = Form2->Visible();
        Form1->Close();
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(mainWasMaximised);
    EXPECT_TRUE(aboutWasShown);
    EXPECT_EQ(Application->ComponentCount(), 0);
}
