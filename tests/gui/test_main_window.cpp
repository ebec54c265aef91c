/*
 * Creates the program's forms over a temporary folder and checks the main window through its
 * controls and the Qt widgets behind them. The folder is filled before the forms are made, because
 * the list is read while the main form is created. Expected names come from reading the same
 * folder with ReaddirNames, so the tests compare the order without assuming one. The forms start
 * hidden; tests that send clicks or keys call ShowActive first.
 */
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ProgramForms.h"
#include "tests/support/ReaddirNames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sys/xattr.h>

namespace {

QWidget* WindowOf(TControl* control)
{
    return WidgetOf(*control)->window();
}

// Clicks 5 pixels inside the control's top left corner, mapped to its window. The window must have
// been shown, since the event goes to its native handle.
void Click(TControl* control)
{
    QWidget* widget = WidgetOf(*control);
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, QPoint(5, 5)));
}

// Copies the names through the control's own interface, so they are compared as stored and not as
// displayed.
std::vector<std::string> ItemsOf(TListBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->Items().Count(); ++i)
        items.push_back(list->Items().Strings(i));
    return items;
}

QColor WindowColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// m_folder is declared before m_forms, so it outlives the forms even without TearDown.
class MainWindow : public testing::Test {
protected:
    // The file names include a backslash, a line break, a byte that is not UTF-8 and a leading
    // dot, so a listing that altered or skipped such names would differ.
    void SetUp() override
    {
        TestApplication();
        m_folder.File("report.txt");
        m_folder.File("back\\slash");
        m_folder.File("new\nline");
        m_folder.File("caf\xe9");
        m_folder.File(".profile");
        m_folder.Folder("plain");
        std::string shown = m_folder.Folder("shown");
        // Gives this folder an attribute besides "directory", which is why it is expected in the
        // list while "plain" is not. The length 3 stores the characters without a terminating
        // zero.
        lsetxattr(shown.c_str(), "user.DOSATTRIB", "0x2", 3, 0);
        m_forms = std::make_unique<ProgramForms>(m_folder.Path());
        m_form = m_forms->Main();
    }

    // Destroys the forms while the folder still exists; m_form must not be used after this.
    void TearDown() override { m_forms.reset(); }

    // Keys and the focus need an active window, so this waits until the window really is active.
    void ShowActive()
    {
        QWidget* window = WindowOf(m_form->ListBox1);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    TempFolder m_folder;
    std::unique_ptr<ProgramForms> m_forms;
    // Belongs to m_forms and is valid only as long as that is.
    TForm1* m_form {};
};

// The folder's entries in its own readdir order, without "." and ".." and the folder
// whose only attribute is "directory".
std::vector<std::string> Listed(const std::string& folder)
{
    // Only the three names are removed; the order of the rest is kept, because the list must show
    // the same order.
    std::vector<std::string> names = ReaddirNames(folder);
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".." || name == "plain"; });
    return names;
}

TEST_F(MainWindow, ListsTheWorkingFolderByteForByteWhenCreated)
{
    std::vector<std::string> expected = Listed(m_folder.Path());
    // Five files and two folders make seven entries, and without "plain" six remain. The fixed
    // number guards against comparing two listings that are both too short.
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(ItemsOf(m_form->ListBox1), expected);
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), -1);
    EXPECT_FALSE(m_form->ListBox1->MultiSelect());
    for (TCheckBox* box : { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
             m_form->CheckBox5, m_form->CheckBox6, m_form->CheckBox7 })
        EXPECT_FALSE(box->Checked());
}

TEST_F(MainWindow, RefreshListReadsTheFolderAgainWithNothingSelected)
{
    ShowActive();
    // Selects a row first, so that the -1 at the end shows that the refresh cleared it.
    m_form->ListBox1->SetItemIndex(0);
    m_folder.File("created later");
    Click(m_form->Label1);

    std::vector<std::string> expected = Listed(m_folder.Path());
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(ItemsOf(m_form->ListBox1), expected);
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), -1);
}

// Checks each row with Selected and not ItemIndex, because a list in multi-select mode can have a
// current row with nothing selected.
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
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*m_form->ListBox1));
    // Eight presses of Tab: through the six attribute boxes and CheckBox7, then round to the list
    // where the focus began. The group box itself is no stop.
    const TControl* order[] = { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
        m_form->CheckBox5, m_form->CheckBox6, m_form->CheckBox7, m_form->ListBox1 };
    for (const TControl* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*next)) << next->Name();
    }
}

TEST_F(MainWindow, ResizingTheWindowMovesNoControl)
{
    ShowActive();
    QWidget* window = WindowOf(m_form->ListBox1);
    const TControl* controls[] = { m_form->ListBox1, m_form->Label1, m_form->GroupBox1, m_form->CheckBox7 };
    std::vector<QRect> before;
    // A widget's geometry is relative to its parent, so moving the window does not count as a
    // change, but a layout that stretched a control would.
    for (const TControl* control : controls)
        before.push_back(WidgetOf(*control)->geometry());
    window->resize(window->width() + 300, window->height() + 200);
    window->showMaximized();
    QApplication::processEvents();
    for (size_t i = 0; i < std::size(controls); ++i)
        EXPECT_EQ(WidgetOf(*controls[i])->geometry(), before[i]) << controls[i]->Name();
}

TEST_F(MainWindow, TheStoredLayoutPlacesEveryControlAndBindsEveryEvent)
{
    TForm1& form = *m_form;
    // The cast relies on the form's widget being a QMainWindow, which the checks of the menu bar
    // below need.
    auto* window = static_cast<QMainWindow*>(WidgetOf(form));

    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(window->windowTitle(), "Form1");
    // Qt gives the application name as long as no display name is set, so equality means that no
    // different one is in use.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    EXPECT_EQ(form.Left(), 192);
    EXPECT_EQ(form.Top(), 114);
    EXPECT_EQ(form.Width(), 696);
    EXPECT_EQ(form.Height(), 480);
    // The menu bar takes its height from the form's 480, and the rest is left for the controls.
    EXPECT_EQ(form.ClientHeight(), 480 - window->menuBar()->sizeHint().height());
    // The form is to open maximised although it stores an ordinary size, and at this point it is
    // still hidden.
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ(form.BorderStyle(), bsSizeable);
    EXPECT_EQ(form.BorderIcons(), (TBorderIcons { biSystemMenu, biMinimize, biMaximize }));
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(WindowColor(window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form.PixelsPerInch(), 96);
    EXPECT_EQ(form.TextHeight(), 13);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.ActiveControl(), nullptr);

    EXPECT_EQ(form.Label1->Parent(), &form);
    EXPECT_EQ(WidgetOf(*form.Label1)->pos(), QPoint(232, 48));
    EXPECT_EQ(form.Label1->Caption(), "Refresh list");
    EXPECT_EQ(WidgetOf(*form.Label1)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(form.Label1->ParentFont());
    EXPECT_EQ(WidgetOf(*form.Label1)->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(form.Label1->AutoSize());
    EXPECT_TRUE(WidgetOf(*form.Label1)->autoFillBackground());
    EXPECT_EQ(WindowColor(WidgetOf(*form.Label1)), WindowColor(window));
    // With AutoSize the label is exactly as large as its text needs, so the size is compared with
    // the hint and not with fixed numbers.
    EXPECT_EQ(WidgetOf(*form.Label1)->size(), WidgetOf(*form.Label1)->sizeHint());
    EXPECT_TRUE(form.Label1->OnClick);

    EXPECT_EQ(form.ListBox1->Parent(), &form);
    EXPECT_EQ(WidgetOf(*form.ListBox1)->geometry(), QRect(8, 56, 177, 353));
    EXPECT_EQ(form.ListBox1->ItemHeight(), 13);
    EXPECT_EQ(form.ListBox1->PopupMenu(), form.PopupMenu1);
    EXPECT_EQ(form.ListBox1->TabOrder(), 0);
    EXPECT_EQ(form.ListBox1->Color(), clWindow);
    EXPECT_TRUE(form.ListBox1->OnClick);

    EXPECT_EQ(WidgetOf(*form.GroupBox1)->geometry(), QRect(216, 136, 449, 185));
    EXPECT_EQ(static_cast<QGroupBox*>(WidgetOf(*form.GroupBox1))->title(), "Attributes");
    EXPECT_EQ(form.GroupBox1->TabOrder(), 1);
    const TCheckBox* boxes[] = { form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5, form.CheckBox6 };
    // The places are relative to the group box, the parent of these six boxes. Places, captions
    // and tab order share one index.
    const QRect places[] = { { 16, 56, 57, 17 }, { 16, 87, 65, 17 }, { 16, 122, 97, 17 }, { 17, 156, 65, 17 },
        { 183, 60, 97, 17 }, { 184, 95, 97, 17 } };
    const char* captions[] = { "hidden", "read only", "Archive", "System", "Super Hidden", "None" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes[i]->Parent(), form.GroupBox1) << i;
        EXPECT_EQ(WidgetOf(*boxes[i])->geometry(), places[i]) << i;
        EXPECT_EQ(boxes[i]->Caption(), captions[i]) << i;
        EXPECT_EQ(boxes[i]->TabOrder(), i) << i;
        EXPECT_TRUE(boxes[i]->OnMouseDown && boxes[i]->OnMouseUp) << i;
        // Only index 4, the "Super Hidden" box, has a click handler, while all six react to mouse
        // down and up.
        EXPECT_EQ(static_cast<bool>(boxes[i]->OnClick), i == 4) << i;
    }
    EXPECT_EQ(form.CheckBox7->Parent(), &form);
    EXPECT_EQ(WidgetOf(*form.CheckBox7)->geometry(), QRect(16, 8, 137, 33));
    EXPECT_EQ(form.CheckBox7->Caption(), "Select All Items");
    EXPECT_EQ(form.CheckBox7->TabOrder(), 2);
    EXPECT_TRUE(form.CheckBox7->OnClick);

    for (const TControl* control : std::initializer_list<const TControl*> { form.Label1, form.ListBox1, form.CheckBox1, form.CheckBox7, form.GroupBox1 }) {
        // QFontInfo tells which font is really used, not which was asked for: "MS Sans Serif" with
        // height -11 must come out as Liberation Sans, 11 pixels high.
        QFontInfo font(WidgetOf(*control)->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << control->Name();
        EXPECT_EQ(font.pixelSize(), 11) << control->Name();
        EXPECT_FALSE(font.bold()) << control->Name();
    }

    // The menu is checked twice, as the form's own items and as the Qt actions made from them,
    // where "&" still marks the shortcut letter.
    EXPECT_EQ(form.Menu(), form.MainMenu1);
    ASSERT_EQ(form.MainMenu1->Items()->Count(), 1);
    EXPECT_EQ(form.MainMenu1->Items()->Items(0), form.About1);
    EXPECT_EQ(form.About1->Items(0), form.Author1);
    EXPECT_TRUE(form.Author1->OnClick);
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions()[0]->text(), "&About");
    EXPECT_EQ(window->menuBar()->actions()[0]->menu()->actions()[0]->text(), "&Author");
    EXPECT_EQ(form.PopupMenu1->Items()->Items(0), form.Delete1);
    EXPECT_EQ(form.Delete1->Caption(), "Delete");
    EXPECT_TRUE(form.Delete1->OnClick);
    EXPECT_TRUE(form.PopupMenu1->AutoPopup());
}

}
