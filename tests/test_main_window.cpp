/*
 * Drives the main form through real mouse and key events and checks what its list, check boxes and
 * focus do. The fixture fills a temporary folder, makes it the working folder and then creates the
 * form, which lists that folder on creation, so this order matters. Tests that click or press Tab
 * first call ShowActive, because they need a window on screen that has the focus.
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
#include <set>
#include <sys/xattr.h>

namespace {

QWidget* WindowOf(TControl* control) { return control->Widget()->window(); }

// The event goes to the native window, not straight to the widget, so Qt itself picks the widget
// under the point. The point (5, 5) is therefore mapped from the control to its window. The window
// must have been shown, as windowHandle() is null before a native window exists.
void Click(TControl* control)
{
    QWidget* widget = control->Widget();
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, QPoint(5, 5)));
}

// The set makes the comparison independent of row order, but it also hides a row listed twice; a
// test that cares compares Items().Count() as well.
std::set<std::string> ItemsOf(TListBox* list)
{
    std::set<std::string> items;
    for (int i = 0; i < list->Items().Count(); ++i)
        items.insert(list->Items().Strings(i));
    return items;
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        m_folder.File("report.txt");
        // Backslash, newline and a lone 0xE9 byte, which is not valid UTF-8, are all legal in
        // Linux names. A listing that passed them through a text conversion would change them.
        m_folder.File("back\\slash");
        m_folder.File("new\nline");
        m_folder.File("caf\xe9");
        m_folder.File(".profile");
        m_folder.Folder("plain");
        std::string shown = m_folder.Folder("shown");
        lsetxattr(shown.c_str(), "user.DOSATTRIB", "0x2", 3, 0);
        m_working = std::make_unique<ScopedWorkingFolder>(m_folder.Path());
        Form2 = new TForm2(&TestApplication());
        m_form = std::make_unique<TForm1>(&TestApplication());
    }

    void TearDown() override
    {
        m_form.reset();
        delete Form2;
        // Form2 is a global that outlives the fixture, so it is cleared to keep it from dangling
        // between tests.
        Form2 = nullptr;
    }

    void ShowActive()
    {
        QWidget* window = WindowOf(m_form->ListBox1);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Members are destroyed in reverse order, so the working-folder scope ends before the folder
    // itself does.
    TempFolder m_folder;
    std::unique_ptr<ScopedWorkingFolder> m_working;
    std::unique_ptr<TForm1> m_form;
};

// The folder "plain" is absent because it has no record, while "shown", with its stored 0x2, is
// listed.
const std::set<std::string> listedAtStart { "report.txt", "back\\slash", "new\nline", "caf\xe9", ".profile", "shown" };

TEST_F(MainWindow, ListsTheWorkingFolderByteForByteWhenCreated)
{
    EXPECT_EQ(ItemsOf(m_form->ListBox1), listedAtStart);
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), -1);
    EXPECT_FALSE(m_form->ListBox1->MultiSelect());
    for (TCheckBox* box : { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
             m_form->CheckBox5, m_form->CheckBox6, m_form->CheckBox7 })
        EXPECT_FALSE(box->Checked());
}

TEST_F(MainWindow, RefreshListReadsTheFolderAgainWithNothingSelected)
{
    ShowActive();
    m_form->ListBox1->SetItemIndex(0);
    m_folder.File("created later");
    Click(m_form->Label1);

    std::set<std::string> expected = listedAtStart;
    expected.insert("created later");
    EXPECT_EQ(ItemsOf(m_form->ListBox1), expected);
    // Seven names are expected, six from the start and one new; the count would expose rows that
    // were appended twice.
    EXPECT_EQ(m_form->ListBox1->Items().Count(), static_cast<int>(expected.size()));
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), -1);
}

TEST_F(MainWindow, RefreshListInAllItemsModeKeepsTheModeAndSelectsNothing)
{
    ShowActive();
    m_form->ListBox1->SetMultiSelect(true);
    m_form->CheckBox7->SetChecked(true);
    m_form->CheckBox3->SetChecked(true);
    Click(m_form->Label1);

    EXPECT_TRUE(m_form->ListBox1->MultiSelect());
    EXPECT_TRUE(m_form->CheckBox7->Checked());
    EXPECT_TRUE(m_form->CheckBox3->Checked());
    for (int i = 0; i < m_form->ListBox1->Items().Count(); ++i)
        EXPECT_FALSE(m_form->ListBox1->Selected(i)) << i;
}

TEST_F(MainWindow, TabRunsThroughTheListTheAttributeBoxesAndTheSwitch)
{
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), m_form->ListBox1->Widget());
    // The list box comes last because the eighth Tab has to wrap round to where the focus began.
    const TControl* order[] = { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
        m_form->CheckBox5, m_form->CheckBox6, m_form->CheckBox7, m_form->ListBox1 };
    for (const TControl* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next->Widget()) << next->Name();
    }
}

TEST_F(MainWindow, ResizingTheWindowMovesNoControl)
{
    ShowActive();
    QWidget* window = WindowOf(m_form->ListBox1);
    const TControl* controls[] = { m_form->ListBox1, m_form->Label1, m_form->GroupBox1, m_form->CheckBox7 };
    std::vector<QRect> before;
    for (const TControl* control : controls)
        before.push_back(control->Widget()->geometry());
    window->resize(window->width() + 300, window->height() + 200);
    window->showMaximized();
    // Pending resize events must be delivered before the geometries, which are relative to the
    // parent, are compared.
    QApplication::processEvents();
    for (size_t i = 0; i < std::size(controls); ++i)
        EXPECT_EQ(controls[i]->Widget()->geometry(), before[i]) << controls[i]->Name();
}

}
