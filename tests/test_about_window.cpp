/*
 * Drives the main form and the about form together under Qt and checks how the about window opens,
 * takes the focus, hides and comes back. The fixture enters a temporary folder, builds both forms
 * and waits until the main window is active. The tests then open the about window through
 * ChooseAuthor, except the frame test, which inspects it while still hidden. Form2 is a global, so
 * the fixture makes and deletes a new one around each test.
 */
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "tests/ScopedWorkingFolder.h"
#include "tests/TempFolder.h"
#include "tests/TestApplication.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QWidget* WindowOf(TForm* form) { return form->Widget()->window(); }

class AboutWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        m_working = std::make_unique<ScopedWorkingFolder>(m_folder.Path());
        Form2 = new TForm2(&TestApplication());
        m_form = std::make_unique<TForm1>(&TestApplication());
        QWidget* main = WindowOf(m_form.get());
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }

    void TearDown() override
    {
        m_form.reset();
        delete Form2;
        // The global outlives the fixture, so it is cleared to leave no pointer to the deleted
        // form.
        Form2 = nullptr;
    }

    void ChooseAuthor()
    {
        m_form->Author1Click(m_form->Author1);
        // A failed assertion here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WindowOf(Form2)));
    }

    TempFolder m_folder;
    // Declared after m_folder and so destroyed before it, while the folder still exists.
    std::unique_ptr<ScopedWorkingFolder> m_working;
    std::unique_ptr<TForm1> m_form;
};

TEST_F(AboutWindow, StartsHiddenAndOpensBesideAnEnabledMainWindow)
{
    EXPECT_FALSE(Form2->Visible());
    ChooseAuthor();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(QApplication::activeWindow(), WindowOf(Form2));
    EXPECT_EQ(QApplication::focusWidget(), Form2->BitBtn1->Widget());
    EXPECT_TRUE(WindowOf(m_form.get())->isEnabled());
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(264, 156));
}

TEST_F(AboutWindow, AuthorTwiceShowsOneWindowAndBringsItBackInFront)
{
    ChooseAuthor();
    QWidget* main = WindowOf(m_form.get());
    main->raise();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    ChooseAuthor();
    EXPECT_EQ(QApplication::activeWindow(), WindowOf(Form2));
    int aboutWindows = 0;
    // The list also holds hidden windows. Each visible match adds 1, so a second copy would give
    // 2.
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += window->isVisible() && window->windowTitle() == "Form2";
    EXPECT_EQ(aboutWindows, 1);
}

TEST_F(AboutWindow, EnterAndSpaceHideItAndEscapeDoesNothing)
{
    struct Case {
        Qt::Key key;
        bool hides;
    };
    // Escape leaves the window open, so the next ChooseAuthor meets one already shown; after the
    // other keys it must show it again.
    for (Case c : { Case { Qt::Key_Escape, false }, Case { Qt::Key_Return, true }, Case { Qt::Key_Enter, true },
             Case { Qt::Key_Space, true } }) {
        ChooseAuthor();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(Form2->Visible(), !c.hides) << c.key;
    }
}

TEST_F(AboutWindow, ComesBackWhereItWasMovedAfterOkAndAfterTheCloseBox)
{
    ChooseAuthor();
    WindowOf(Form2)->move(400, 300);
    QTest::mouseClick(Form2->BitBtn1->Widget(), Qt::LeftButton);
    EXPECT_FALSE(Form2->Visible());
    ChooseAuthor();
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(400, 300));

    // Closing must hide the form and not destroy it, since Form2 is used again below.
    WindowOf(Form2)->close();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(TestApplication().Terminated());
    ChooseAuthor();
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(400, 300));
}

TEST_F(AboutWindow, HasAFixedFrameWithNoMaximiseBox)
{
    QWidget* about = WindowOf(Form2);
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_EQ(Form2->ClientWidth(), 280);
    EXPECT_EQ(Form2->ClientHeight(), 273);
}

}
