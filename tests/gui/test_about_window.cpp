#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ProgramForms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QWidget* WindowOf(TForm* form)
{
    return WidgetOf(*form)->window();
}

class AboutWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        m_forms = std::make_unique<ProgramForms>(m_folder.Path());
        m_form = m_forms->Main();
        QWidget* main = WindowOf(m_form);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }

    void TearDown() override { m_forms.reset(); }

    void ChooseAuthor()
    {
        m_form->Author1Click(m_form->Author1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(WindowOf(Form2)));
    }

    TempFolder m_folder;
    std::unique_ptr<ProgramForms> m_forms;
    TForm1* m_form {};
};

TEST_F(AboutWindow, StartsHiddenAndOpensBesideAnEnabledMainWindow)
{
    EXPECT_FALSE(Form2->Visible());
    ChooseAuthor();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(QApplication::activeWindow(), WindowOf(Form2));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*Form2->BitBtn1));
    EXPECT_TRUE(WindowOf(m_form)->isEnabled());
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(264, 156));
}

TEST_F(AboutWindow, AuthorTwiceShowsOneWindowAndBringsItBackInFront)
{
    ChooseAuthor();
    QWidget* main = WindowOf(m_form);
    main->raise();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    ChooseAuthor();
    EXPECT_EQ(QApplication::activeWindow(), WindowOf(Form2));
    int aboutWindows = 0;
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
    QTest::mouseClick(WidgetOf(*Form2->BitBtn1), Qt::LeftButton);
    EXPECT_FALSE(Form2->Visible());
    ChooseAuthor();
    EXPECT_EQ(WindowOf(Form2)->pos(), QPoint(400, 300));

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

TEST_F(AboutWindow, TheStoredLayoutPlacesEveryLabelInItsFont)
{
    QWidget* window = WindowOf(Form2);
    EXPECT_EQ(window->windowTitle(), "Form2");
    EXPECT_EQ(Form2->Left(), 264);
    EXPECT_EQ(Form2->Top(), 156);
    EXPECT_EQ(Form2->BorderStyle(), bsSingle);
    EXPECT_EQ(Form2->BorderIcons(), (TBorderIcons { biSystemMenu, biMinimize }));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Form2->Color(), clHotLight);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 102, 204));
    EXPECT_EQ(Form2->Menu(), nullptr);

    for (const TLabel* label : { Form2->Label3, Form2->Label4, Form2->Label5, Form2->Label8, Form2->Label9, Form2->Label10 }) {
        EXPECT_EQ(label->Parent(), Form2) << label->Name();
        EXPECT_TRUE(label->Transparent()) << label->Name();
        EXPECT_FALSE(WidgetOf(*label)->autoFillBackground()) << label->Name();
        EXPECT_EQ(WidgetOf(*label)->size(), WidgetOf(*label)->sizeHint()) << label->Name();
    }
    EXPECT_EQ(Form2->Label3->Caption(), "version  1.0");
    EXPECT_EQ(WidgetOf(*Form2->Label3)->pos(), QPoint(16, 75));
    EXPECT_EQ(Form2->Label10->Caption(), ATTRIBOX_CONTACT_CAPTION);
    EXPECT_EQ(static_cast<QLabel*>(WidgetOf(*Form2->Label10))->text(), ATTRIBOX_CONTACT_CAPTION);

    struct FontCase {
        const TLabel* label;
        int pixels;
        bool bold;
        QColor color;
    };
    const FontCase fonts[] = {
        { Form2->Label3, 11, false, QApplication::palette().color(QPalette::WindowText) },
        { Form2->Label4, 13, true, QApplication::palette().color(QPalette::WindowText) },
        { Form2->Label5, 13, true, QColor(0, 0, 255) },
        { Form2->Label8, 12, true, QColor(255, 0, 0) },
        { Form2->Label10, 11, false, QColor(0, 0, 128) },
    };
    for (const FontCase& c : fonts) {
        QFontInfo font(WidgetOf(*c.label)->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << c.label->Name();
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.label->Name();
        EXPECT_EQ(font.bold(), c.bold) << c.label->Name();
        EXPECT_EQ(WidgetOf(*c.label)->palette().color(QPalette::WindowText), c.color) << c.label->Name();
    }
    EXPECT_EQ(Form2->Label8->Font()->Name(), "Arial");

    EXPECT_EQ(WidgetOf(*Form2->Bevel1)->geometry(), QRect(11, 144, 258, 2));
    EXPECT_EQ(Form2->Bevel1->Style(), bsLowered);

    auto* button = static_cast<QPushButton*>(WidgetOf(*Form2->BitBtn1));
    EXPECT_EQ(button->geometry(), QRect(206, 229, 55, 25));
    EXPECT_EQ(button->text(), "OK");
    EXPECT_EQ(Form2->BitBtn1->Kind(), bkOK);
    EXPECT_TRUE(Form2->BitBtn1->Default());
    EXPECT_FALSE(Form2->BitBtn1->Cancel());
    EXPECT_EQ(Form2->BitBtn1->ModalResult(), mrOk);
    EXPECT_EQ(Form2->BitBtn1->TabOrder(), 0);
    EXPECT_TRUE(Form2->BitBtn1->OnClick);
    EXPECT_EQ(QFontInfo(button->font()).pixelSize(), 11);
}

}
