/*
 * Acts on the main window through Qt's accessibility interface, the keyboard and the mouse, then
 * checks what the window shows and what was written to the files. A typical test makes files,
 * opens the window, runs an action or sends an event, and reads back the stored attribute words,
 * the marks and the recorded error boxes. Marks are strings of 0 and 1 in box order: six digits
 * when they are set, seven when they are read, the last one for CheckBox7. Files are made before
 * Open, because a later one is not listed until the list is refreshed.
 */
#include "platform/vcl/controls/ListItemText.h"
#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/MainWindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPalette>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// What a screen reader, the keyboard and a dark desktop meet in the main window, driven as
// they drive it: actions through Qt's accessibility interface, keys and clicks as events.
class Access : public MainWindowFixture {
protected:
    // Qt keeps the interface in its own cache, so callers must not delete it.
    static QAccessibleInterface* ViewOf(const TControl* control)
    {
        return QAccessible::queryAccessibleInterface(WidgetOf(*control));
    }

    // The action as an assistive tool runs it; its click comes at the next turn of the
    // event loop.
    static void RunAction(const TControl* control, const QString& action)
    {
        QAccessibleInterface* view = ViewOf(control);
        // These assertions return from RunAction alone: a control without the action fails the
        // test, but the calling test still goes on with its next line.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->actionInterface(), nullptr);
        ASSERT_TRUE(view->actionInterface()->actionNames().contains(action)) << control->Name();
        view->actionInterface()->doAction(action);
        QApplication::processEvents();
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const ErrorRecorder::Box& box : m_errors.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    std::vector<int> StoredWords() const
    {
        std::vector<int> words;
        for (const char* name : { "a.txt", "b.txt", "c.txt" })
            words.push_back(StoredWord(name));
        return words;
    }
};

// One starting state for a press. The box number is the one AttributeBox takes. The row counts
// from 0, with -1 for no selection, and is ignored when allItems is true. The marks have one digit
// for each of the six attribute boxes, so "110000" checks boxes 1 and 2.
struct BoxCase {
    const char* what;
    int box;
    bool allItems;
    int selectedRow;
    const char* marks;
};

// The mouse click is the reference: no expected word or mark is written down here, so the test
// shows that both ways agree, not that either is right. Each case is replayed for the press and
// for the toggle action, and each replay resets the files and opens the window again.
TEST_F(Access, AnAssistiveToolsPressOnABoxRunsWhatALeftClickRuns)
{
    const BoxCase cases[] = {
        { "clear hidden, one item", 1, false, 1, "000001" },
        { "checked hidden, one item", 1, false, 1, "100000" },
        { "checked None, one item", 6, false, 1, "000001" },
        { "clear None, one item", 6, false, 0, "110000" },
        { "System, all items", 4, true, -1, "000001" },
        { "None, all items", 6, true, -1, "101000" },
        { "hidden, nothing selected", 1, false, -1, "000001" },
        { "checked None, nothing selected", 6, false, -1, "000001" },
    };
    struct Outcome {
        std::vector<int> words;
        std::string marks;
        std::vector<std::string> errors;
    };
    const auto run = [&](const BoxCase& c, const std::function<void(TCheckBox*)>& press) {
        for (const char* name : { "a.txt", "b.txt", "c.txt" }) {
            m_folder.File(name);
            Store(name, 0x20);
        }
        Open();
        // The recorder still holds boxes from earlier replays, so this count tells where the new
        // ones begin.
        const size_t errorsBefore = m_errors.Boxes().size();
        if (c.allItems)
            Click(m_form->CheckBox7);
        else if (c.selectedRow >= 0)
            ClickItem(c.selectedRow);
        // The marks are set after the selection, because a click on a name loads them from the
        // file: the stored 0x20 would turn a prepared "000001" into "0010000".
        SetMarks(c.marks);
        press(AttributeBox(c.box));
        const std::vector<std::string> errors = Errors();
        Outcome outcome { StoredWords(), Marks(), { errors.begin() + static_cast<long>(errorsBefore), errors.end() } };
        Close();
        return outcome;
    };
    for (const BoxCase& c : cases) {
        for (const QString& action : { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction() }) {
            const Outcome clicked = run(c, [this](TCheckBox* box) { Click(box); });
            const Outcome acted = run(c, [&](TCheckBox* box) { RunAction(box, action); });
            EXPECT_EQ(acted.words, clicked.words) << c.what << ", " << action.toStdString();
            EXPECT_EQ(acted.marks, clicked.marks) << c.what << ", " << action.toStdString();
            EXPECT_EQ(acted.errors, clicked.errors) << c.what << ", " << action.toStdString();
        }
    }
}

TEST_F(Access, TheActionOnSelectAllItemsSwitchesTheModeAndTheMarkFollows)
{
    for (const char* name : { "a.txt", "b.txt", "c.txt" })
        m_folder.File(name);
    Open();
    TListBox* list = m_form->ListBox1;
    RunAction(m_form->CheckBox7, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(list->MultiSelect());
    EXPECT_TRUE(m_form->CheckBox7->Checked());
    for (int i = 0; i < list->Items().Count(); ++i)
        EXPECT_TRUE(list->Selected(i)) << i;

    // In all-items mode a press writes every entry.
    RunAction(m_form->CheckBox1, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(StoredWords(), (std::vector<int> { 2, 2, 2 }));
    EXPECT_TRUE(m_errors.Boxes().empty());

    RunAction(m_form->CheckBox7, QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_FALSE(m_form->CheckBox7->Checked());

    // Back in single-item mode the focused name is the selected one, and a press on the
    // checked "hidden" writes 0 to it alone.
    const int selected = list->ItemIndex();
    // A -1 must stop the test here, since the index is passed to Strings below.
    ASSERT_GE(selected, 0);
    RunAction(m_form->CheckBox1, QAccessibleActionInterface::pressAction());
    for (const char* name : { "a.txt", "b.txt", "c.txt" })
        EXPECT_EQ(StoredWord(name), name == list->Items().Strings(selected) ? 0 : 2) << name;
    // The sixth digit is None, which is marked once 0 has been written; the seventh shows that
    // all-items mode is off.
    EXPECT_EQ(Marks(), "0000010");
    EXPECT_TRUE(m_errors.Boxes().empty());
}

TEST_F(Access, TheActionOnRefreshListReadsTheFolderAgain)
{
    m_folder.File("a.txt");
    Open();
    m_folder.File("new.txt");
    ASSERT_EQ(RowOf("new.txt"), -1);
    RunAction(m_form->Label1, QAccessibleActionInterface::pressAction());
    EXPECT_GE(RowOf("new.txt"), 0);
    EXPECT_EQ(ViewOf(m_form->Label1)->text(QAccessible::Name), "Refresh list");
}

TEST_F(Access, EachCheckBoxReportsItsStoredBounds)
{
    Open();
    for (TCheckBox* box : { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4, m_form->CheckBox5,
             m_form->CheckBox6, m_form->CheckBox7 }) {
        // Left and Top count from the parent's client area, while an accessible rectangle is in
        // screen coordinates, so the corner has to be mapped first.
        const QPoint topLeft = ClientWidgetOf(*box->Parent())->mapToGlobal(QPoint(box->Left(), box->Top()));
        EXPECT_EQ(ViewOf(box)->rect(), QRect(topLeft, QSize(box->Width(), box->Height()))) << box->Name();
        EXPECT_EQ(ViewOf(box)->text(QAccessible::Name).toStdString(), box->Caption());
    }
    // The loop compares each box with its own properties and would pass if both were wrong
    // together; these two fixed sizes catch that.
    EXPECT_EQ(ViewOf(m_form->CheckBox6)->rect().size(), QSize(97, 17));
    EXPECT_EQ(ViewOf(m_form->CheckBox7)->rect().size(), QSize(137, 33));
}

TEST_F(Access, TheListSaysWhatItListsAndWhenItIsMultiSelectable)
{
    m_folder.File("a.txt");
    Open();
    QAccessibleInterface* list = ViewOf(m_form->ListBox1);
    EXPECT_EQ(list->text(QAccessible::Name).toStdString(), "Entries of " + ListItemText(m_folder.Path()));
    EXPECT_FALSE(list->state().multiSelectable);
    Click(m_form->CheckBox7);
    EXPECT_TRUE(list->state().multiSelectable);
    // A click on a name ends all-items mode, so the flag must drop without a second click on
    // CheckBox7.
    ClickItem(0);
    EXPECT_FALSE(list->state().multiSelectable);
}

TEST_F(Access, EachAttributeBoxSaysWhatAPressWrites)
{
    Open();
    const std::string everyEntry = " to every listed entry in all-items mode.";
    EXPECT_EQ(ViewOf(m_form->CheckBox1)->text(QAccessible::Description).toStdString(),
        "A press writes the attribute word 2 to the selected entry (0 when this box is checked), or 2" + everyEntry);
    EXPECT_EQ(ViewOf(m_form->CheckBox5)->text(QAccessible::Description).toStdString(),
        "A press writes the attribute word 6 to the selected entry (0 when this box is checked), or 6" + everyEntry);
    // None writes 0 whether it is checked or not, so its text lacks the exception in brackets that
    // the value boxes have.
    EXPECT_EQ(ViewOf(m_form->CheckBox6)->text(QAccessible::Description).toStdString(),
        "A press writes the attribute word 0 to the selected entry, or" + everyEntry);
    for (int number = 2; number <= 4; ++number)
        EXPECT_TRUE(ViewOf(AttributeBox(number))->text(QAccessible::Description).endsWith(everyEntry.c_str())) << number;
    EXPECT_TRUE(ViewOf(m_form->CheckBox7)->text(QAccessible::Description).isEmpty());
}

TEST_F(Access, AClickBelowTheLastNameRunsNothingInEitherMode)
{
    for (const char* name : { "a.txt", "b.txt" }) {
        m_folder.File(name);
        Store(name, 0x20);
    }
    Open();
    QWidget* view = WidgetOf(*m_form->ListBox1);
    const QPoint below = view->mapTo(Window(), QPoint(20, view->height() - 8));
    const auto clickBelow = [&] {
        // Focus is moved away first, so that finding it on the list afterwards proves the click
        // arrived there.
        WidgetOf(*m_form->CheckBox7)->setFocus();
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, below);
        EXPECT_TRUE(view->hasFocus());
    };

    // Right after start: nothing selected, and nothing to say about it.
    clickBelow();
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(m_errors.Boxes().empty());

    ClickItem(1);
    EXPECT_EQ(Marks(), "0010000");
    // These marks differ from what the stored 0x20 would show, "0010000". If the click below the
    // names ran the selection code again, the marks would change back and the check would fail.
    SetMarks("000001");
    clickBelow();
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), 1);
    EXPECT_EQ(Marks(), "0000010");

    Click(m_form->CheckBox7);
    clickBelow();
    // A click on a name would have left all-items mode, so the mode still being on, with both rows
    // selected, shows that the empty area counts as no row.
    EXPECT_TRUE(m_form->ListBox1->MultiSelect());
    EXPECT_EQ(Marks(), "0000001");
    EXPECT_TRUE(m_form->ListBox1->Selected(0));
    EXPECT_TRUE(m_form->ListBox1->Selected(1));
    EXPECT_TRUE(m_errors.Boxes().empty());
}

TEST_F(Access, ShiftF10OpensTheListsMenu)
{
    m_folder.File("a.txt");
    m_folder.File("b.txt");
    Open();
    ClickItem(1);
    QTest::keyClick(Window()->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    // The menu has to open without blocking: if it ran its own event loop, keyClick would not
    // return until the menu had closed, and no popup would be found here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), "Delete");
    EXPECT_EQ(menu->pos(), WidgetOf(*m_form->ListBox1)->mapToGlobal(QPoint(0, 0)));
    menu->close();
}

// The contrast ratio of two colours, as the web's accessibility guidelines define it.
double Contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Access, UnderADarkDesktopTheStoredColoursKeepTheirContrast)
{
    // A dark desktop theme reaches a Qt program as its application palette.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        dark.setColor(group, QPalette::Window, QColor(50, 50, 50));
        dark.setColor(group, QPalette::Button, QColor(50, 50, 50));
        dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(group, QPalette::Text, QColor(230, 230, 230));
    }
    QApplication::setPalette(dark);
    m_folder.File("a.txt");
    Open();

    // Label1's maroon text against what is really drawn around it.
    const QImage image = WidgetOf(*m_form->Label1)->grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    QColor darkest = background;
    // Smoothed glyph edges are blends of text and background, so the darkest pixel is the one that
    // shows the text colour itself. This relies on the background being lighter than the text.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
        }
    }
    EXPECT_EQ(darkest, QColor(128, 0, 0));
    // Maroon has a luminance of about 0.046. On the dark theme's (50, 50, 50), about 0.032, the
    // ratio would be 0.096 / 0.082, roughly 1.2; on white it is about 11.
    EXPECT_GE(Contrast(darkest, background), 7.0) << background.name().toStdString();
    EXPECT_EQ(background, light.color(QPalette::Window));

    // The list and the boxes keep their light faces and dark text too, and so do the
    // colours that no stored property names: a box's square, the list's highlight.
    EXPECT_EQ(WidgetOf(*m_form->ListBox1)->palette().color(QPalette::Base), light.color(QPalette::Base));
    EXPECT_EQ(WidgetOf(*m_form->ListBox1)->palette().color(QPalette::Highlight), light.color(QPalette::Highlight));
    EXPECT_EQ(WidgetOf(*m_form->CheckBox1)->palette().color(QPalette::WindowText), light.color(QPalette::WindowText));
    EXPECT_EQ(WidgetOf(*m_form->CheckBox1)->palette().color(QPalette::Base), light.color(QPalette::Base));
    EXPECT_EQ(WidgetOf(*m_form->GroupBox1)->palette().color(QPalette::Dark), light.color(QPalette::Dark));
    Close();
    // The palette belongs to the whole application, so without this line later tests would run
    // dark. The checks above are EXPECT ones, which let the test get here when they fail; an
    // ASSERT among them could leave the dark palette in place.
    QApplication::setPalette(light);
}

}
