#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ProgramForms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// Three screens side by side, the last one too small for the About window's stored offset.
// The offscreen platform reads them before the application object is made.
const bool threeScreens = [] {
    static TempFolder folder;
    std::string config = folder.File("screens.json", R"({
        "synchronousWindowSystemEvents": false, "windowFrameMargins": true,
        "screens": [
            { "name": "first", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
            { "name": "second", "x": 1024, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
            { "name": "third", "x": 2048, "y": 0, "width": 400, "height": 300, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 }
        ] })");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    return true;
}();

QWidget* WindowOf(TForm* form)
{
    return WidgetOf(*form)->window();
}

class Screens : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(threeScreens);
        TestApplication();
        ASSERT_EQ(QGuiApplication::screens().size(), 3);
        m_forms = std::make_unique<ProgramForms>(m_folder.Path());
        m_form = m_forms->Main();
    }

    void TearDown() override { m_forms.reset(); }

    // Shows the main window, restored, at a place on the screen named.
    void ShowMainWindowOn(int screen, QPoint offset)
    {
        QWidget* main = WindowOf(m_form);
        main->showNormal();
        main->move(QGuiApplication::screens()[screen]->geometry().topLeft() + offset);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        ASSERT_EQ(main->screen(), QGuiApplication::screens()[screen]);
    }

    TempFolder m_folder;
    std::unique_ptr<ProgramForms> m_forms;
    TForm1* m_form {};
};

TEST_F(Screens, TheAboutWindowFollowsTheMainWindowToItsScreenAtTheSameOffset)
{
    ShowMainWindowOn(1, QPoint(10, 10));
    m_form->Author1Click(m_form->Author1);
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(1024 + 264, 156));

    // Once shown it stays where it is while it is visible.
    ShowMainWindowOn(0, QPoint(10, 10));
    m_form->Author1Click(m_form->Author1);
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(1024 + 264, 156));
}

TEST_F(Screens, TheAboutWindowIsPulledBackInsideASmallScreen)
{
    ShowMainWindowOn(2, QPoint(0, 0));
    m_form->Author1Click(m_form->Author1);
    QRect frame = WindowOf(Form2)->frameGeometry();
    QRect third = QGuiApplication::screens()[2]->geometry();
    EXPECT_TRUE(third.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.right(), third.right());
    EXPECT_EQ(frame.bottom(), third.bottom());
}

TEST_F(Screens, TheErrorBoxComesUpOnTheScreenOfTheActiveWindow)
{
    ShowMainWindowOn(1, QPoint(10, 10));
    QScreen* boxScreen = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxScreen = QGuiApplication::screenAt(box->geometry().center());
        box->close();
    });
    TestApplication().HandleException(Exception("Unable to insert a line"));
    EXPECT_EQ(boxScreen, QGuiApplication::screens()[1]);
}

}
