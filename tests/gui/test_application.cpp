#include "platform/rtl/EStringListError.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ErrorRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A bare form with whatever controls a test puts on it.
class TPlainForm : public TForm {
public:
    explicit TPlainForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(100, 100, 300, 200);
    }
};

class TMainForm : public TPlainForm {
public:
    using TPlainForm::TPlainForm;
};

class TOtherForm : public TPlainForm {
public:
    using TPlainForm::TPlainForm;
};

void ShowAndActivate(TForm& form)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
}

class Application : public ::testing::Test {
protected:
    void SetUp() override { TestApplication().SetTitle("Editor"); }
};

}

TEST_F(Application, ShowsTheMessageWithOneFullStopUnderTheTitle)
{
    struct Case {
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        { "List index out of bounds (-1)", "List index out of bounds (-1)" },
        { "abc", "abc." },
        { "abc.", "abc." },
        { "", "" },
        { "x!", "x!" },
        { "x ", "x " },
        { "a,", "a," },
        { "a-", "a-" },
        { "say \"", "say \"" },
        { "it '", "it '" },
        { "/", "/." },
        { "42", "42." },
        { "caf\xC3\xA9", "caf\xC3\xA9." },
    };
    ErrorRecorder errors;
    for (const Case& c : cases)
        TestApplication().HandleException(Exception(c.message));
    TestApplication().HandleException(std::runtime_error("not ours"));
    ASSERT_EQ(errors.Boxes().size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(errors.Boxes()[i].text, cases[i].text) << cases[i].message;
        EXPECT_EQ(errors.Boxes()[i].caption, "Editor");
    }
    EXPECT_EQ(errors.Boxes().back().text, "not ours.");
}

TEST_F(Application, TheStandardBoxIsACriticalMessageWithOneOkButton)
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    TestApplication().HandleException(Exception("<b>abc</b>"));
    EXPECT_EQ(title, "Editor");
    EXPECT_EQ(text, "<b>abc</b>.");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

TEST_F(Application, DisablesTheWindowsWhileTheBoxShowsAndGivesBackActivationAndFocus)
{
    TPlainForm main(nullptr);
    TPlainForm other(nullptr);
    TPlainForm hidden(nullptr);
    auto* box = new TCheckBox(&main);
    box->SetParent(&main);
    ShowAndActivate(other);
    ShowAndActivate(main);
    box->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*box));
    WidgetOf(*box)->grabMouse();

    ErrorRecorder errors;
    bool disabledWhileShown = false;
    errors.WhileShown = [&] {
        disabledWhileShown = !WidgetOf(main)->isEnabled() && !WidgetOf(other)->isEnabled() && !QWidget::mouseGrabber();
        // The box itself takes the activation while it is up.
        WidgetOf(other)->activateWindow();
    };
    TestApplication().HandleException(Exception("failed"));

    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(WidgetOf(main)->isEnabled());
    EXPECT_TRUE(WidgetOf(other)->isEnabled());
    EXPECT_TRUE(WidgetOf(hidden)->isEnabled());
    EXPECT_TRUE(box->Enabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(main)));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*box));
}

TEST_F(Application, ReportsAFailureInAnyHandlerAndCarriesOn)
{
    TPlainForm form(nullptr);
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetCaption("Refresh list");
    auto* menu = new TPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    menu->Items()->Add(item);
    auto fail = [](TObject*) { throw EStringListError("List index out of bounds (-1)"); };
    list->OnClick = fail;
    label->OnClick = fail;
    item->OnClick = fail;
    ShowAndActivate(form);

    ErrorRecorder errors;
    ActionOf(*item)->trigger();
    static_cast<ListBoxWidget*>(WidgetOf(*list))->OnUserSelect();
    // A real click: the failure must not cross Qt's event handling.
    QTest::mouseClick(WidgetOf(form)->windowHandle(), Qt::LeftButton, {}, WidgetOf(*label)->mapTo(WidgetOf(form), QPoint(5, 5)));
    item->OnClick = [](TObject*) { throw 42; };
    ActionOf(*item)->trigger();

    ASSERT_EQ(errors.Boxes().size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(errors.Boxes()[static_cast<std::size_t>(i)].text, "List index out of bounds (-1)");
    EXPECT_EQ(errors.Boxes()[3].text, "An unknown failure was raised.");
}

TEST_F(Application, ACheckBoxHandlerFailureCancelsThePress)
{
    for (Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton }) {
        TPlainForm form(nullptr);
        auto* box = new TCheckBox(&form);
        box->SetParent(&form);
        box->SetBounds(10, 10, 120, 17);
        bool failing = true;
        int ups = 0;
        int clicks = 0;
        box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
            if (failing)
                throw Exception("down failed");
        };
        box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        box->OnClick = [&](TObject*) { ++clicks; };
        ShowAndActivate(form);
        QWindow* window = WidgetOf(form)->windowHandle();
        QPoint at = WidgetOf(*box)->mapTo(WidgetOf(form), QPoint(5, 5));

        ErrorRecorder errors;
        QTest::mousePress(window, button, {}, at);
        QTest::mouseRelease(window, button, {}, at);
        EXPECT_EQ(errors.Boxes().size(), 1u) << button;
        EXPECT_FALSE(box->Checked()) << button;
        EXPECT_EQ(ups, 0) << button;
        EXPECT_EQ(clicks, 0) << button;

        // The next press is the user's own again: a left click flips and raises both.
        failing = false;
        QTest::mouseClick(window, Qt::LeftButton, {}, at + QPoint(60, 0), 500);
        EXPECT_TRUE(box->Checked()) << button;
        EXPECT_EQ(ups, 1) << button;
        EXPECT_EQ(clicks, 1) << button;
    }
}

TEST_F(Application, ChangesMadeFromCodeRaiseNoEvent)
{
    TPlainForm form(nullptr);
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    box->OnClick = [&](TObject*) { ++clicks; };
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++clicks; };
    ShowAndActivate(form);

    box->SetChecked(true);
    box->SetChecked(false);
    for (const char* name : { "a", "b", "c" })
        list->Items().Add(name);
    list->SetItemIndex(1);
    list->SetMultiSelect(true);
    list->SelectAll();
    list->SetMultiSelect(false);
    list->Items().Delete(0);
    list->Clear();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Application, CloseHidesAFormThatIsNotTheMainForm)
{
    TPlainForm form(nullptr);
    ShowAndActivate(form);
    WidgetOf(form)->close();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(TestApplication().Terminated());
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Close();
    EXPECT_FALSE(form.Visible());
}

TEST_F(Application, TheFirstFormIsTheMainFormAndClosingItEndsRun)
{
    TMainForm* main = nullptr;
    TOtherForm* other = nullptr;
    TestApplication().CreateForm(main);
    TestApplication().CreateForm(other);
    EXPECT_EQ(TestApplication().MainForm(), main);
    EXPECT_FALSE(main->Visible());
    EXPECT_FALSE(other->Visible());

    bool shownAtRun = false;
    QTimer::singleShot(0, [&] {
        shownAtRun = main->Visible() && !other->Visible();
        other->Show();
        WidgetOf(*main)->close();
    });
    EXPECT_EQ(TestApplication().Run(), 0);
    EXPECT_TRUE(shownAtRun);
    EXPECT_EQ(TestApplication().MainForm(), nullptr);
    EXPECT_EQ(TestApplication().ComponentCount(), 0);
}

TEST_F(Application, TerminateEndsRunWithoutAskingTheWindowsToClose)
{
    // A form that only hides itself refuses a close; asking would cancel the end.
    struct CloseCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            closes += event->type() == QEvent::Close;
            return false;
        }
        int closes { 0 };
    } counter;
    TMainForm* main = nullptr;
    TOtherForm* other = nullptr;
    TestApplication().CreateForm(main);
    TestApplication().CreateForm(other);
    WidgetOf(*main)->installEventFilter(&counter);
    WidgetOf(*other)->installEventFilter(&counter);
    QTimer::singleShot(0, [&] {
        other->Show();
        TestApplication().Terminate();
    });
    EXPECT_EQ(TestApplication().Run(), 0);
    EXPECT_EQ(counter.closes, 0);
    EXPECT_FALSE(TestApplication().Terminated());
}

TEST_F(Application, RunOpensTheMainFormMaximisedWhenItsWindowStateSaysSo)
{
    TMainForm* main = nullptr;
    TestApplication().CreateForm(main);
    main->SetWindowState(wsMaximized);
    bool maximised = false;
    QTimer::singleShot(0, [&] {
        maximised = WidgetOf(*main)->isMaximized() && main->WindowState() == wsMaximized;
        main->Close();
    });
    EXPECT_EQ(TestApplication().Run(), 0);
    EXPECT_TRUE(maximised);
}

TEST_F(Application, ShowRaisesAndActivatesAVisibleFormAndKeepsItsPlace)
{
    TPlainForm first(nullptr);
    TPlainForm second(nullptr);
    ShowAndActivate(first);
    ShowAndActivate(second);
    first.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(first)));

    first.SetLeft(150);
    first.SetTop(160);
    first.Hide();
    EXPECT_FALSE(first.Visible());
    first.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(first)));
    EXPECT_EQ(first.Left(), 150);
    EXPECT_EQ(first.Top(), 160);
}

TEST_F(Application, EnterClicksTheDefaultButtonAndEscapeDoesNothing)
{
    TPlainForm form(nullptr);
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetKind(bkOK);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    ShowAndActivate(form);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        { Qt::Key_Return, Qt::NoModifier, 1 },
        { Qt::Key_Enter, Qt::KeypadModifier, 1 },
        { Qt::Key_Return, Qt::ShiftModifier, 0 },
        { Qt::Key_Return, Qt::ControlModifier, 0 },
        { Qt::Key_Return, Qt::AltModifier, 0 },
        { Qt::Key_Escape, Qt::NoModifier, 0 },
    };
    for (TWinControl* focused : std::initializer_list<TWinControl*> { button, box }) {
        focused->SetFocus();
        for (const Case& c : cases) {
            clicks = 0;
            form.SetModalResult(mrNone);
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            EXPECT_EQ(clicks, c.clicks) << focused->ClassName() << " " << c.key << " " << c.modifiers;
            EXPECT_EQ(form.ModalResult(), c.clicks ? mrOk : mrNone);
        }
    }
    EXPECT_TRUE(form.Visible());

    button->SetFocus();
    clicks = 0;
    QTest::keyClick(WidgetOf(*button), Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}
