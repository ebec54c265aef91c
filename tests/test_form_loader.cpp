/*
 * Checks that form texts turn into working forms, and that faulty texts are refused with a precise
 * message. The form classes here declare their fields and handlers by name in the constructor and
 * then call the loader, which fills the pointers, connects the events and runs OnCreate before it
 * returns. TForm1 and TForm2 load texts from Qt resources, while TTestForm takes its text from the
 * test. The tests compare the components' own properties with the state of the Qt widgets behind
 * them, so a value that is stored but not applied shows up. Refused texts surface as an EFormError
 * thrown out of the form's constructor.
 */
#include "platform/rtl/Exception.h"
#include "platform/vcl/forms/ComponentRegistry.h"
#include "platform/vcl/forms/FormLoader.h"
#include "platform/vcl/controls/TBevel.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/reader/EFormError.h"
#include "platform/vcl/widgets/ListBoxWidget.h"
#include "tests/ErrorRecorder.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A main form whose handlers do nothing but log their name and sender, so a test can tell which
// handler an event reached and in what order.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner)
        : TForm(owner)
    {
        // Fields and handlers must be declared before the load at the end of the constructor. The
        // loader refuses a component that has no declared field, a declared field that no
        // component fills, and an event naming an undeclared handler.
        DeclareField("ListBox1", ListBox1);
        DeclareField("PopupMenu1", PopupMenu1);
        DeclareField("Delete1", Delete1);
        DeclareField("Label1", Label1);
        DeclareField("GroupBox1", GroupBox1);
        DeclareField("CheckBox1", CheckBox1);
        DeclareField("CheckBox2", CheckBox2);
        DeclareField("CheckBox3", CheckBox3);
        DeclareField("CheckBox4", CheckBox4);
        DeclareField("CheckBox5", CheckBox5);
        DeclareField("CheckBox6", CheckBox6);
        DeclareField("MainMenu1", MainMenu1);
        DeclareField("About1", About1);
        DeclareField("Author1", Author1);
        DeclareField("CheckBox7", CheckBox7);
        // The lambda may keep the bare pointer in name, because it points to a string literal,
        // which lives as long as the program.
        for (const char* name : { "FormCreate", "Delete1Click", "Label1Click", "CheckBox5Click", "ListBox1Click",
                 "Author1Click", "CheckBox7Click" })
            DeclareHandler(name, TNotifyEvent([this, name](TObject* sender) { calls.push_back({ name, sender }); }));
        // Declares twelve handlers, CheckBox1MouseDown to CheckBox6MouseUp. The name is built on
        // each round, so the lambda must hold its own copy of the string; a reference would dangle
        // once the round ends.
        for (int box = 1; box <= 6; ++box) {
            for (const char* event : { "MouseDown", "MouseUp" }) {
                std::string name = "CheckBox" + std::to_string(box) + event;
                DeclareHandler(name, TMouseEvent([this, name](TObject* sender, TMouseButton, TShiftState, int, int) {
                    calls.push_back({ name, sender });
                }));
            }
        }
        // FormCreate already runs inside this call. It can log safely because calls, like every
        // other member, is initialised before the constructor's body starts.
        FormLoader::LoadForm(*this, ":/testforms/Unit1.dfm");
    }

    struct Call {
        std::string handler;
        TObject* sender;
    };
    // Oldest call first. After construction it already holds the entry of FormCreate, so a test
    // that counts later events has to clear it.
    std::vector<Call> calls;

    // These stay null until the loader fills them by name. The pointer type also limits what the
    // text may put there: a TCheckBox named Label1 is refused for a TLabel field.
    TListBox* ListBox1 { nullptr };
    TPopupMenu* PopupMenu1 { nullptr };
    TMenuItem* Delete1 { nullptr };
    TLabel* Label1 { nullptr };
    TGroupBox* GroupBox1 { nullptr };
    TCheckBox* CheckBox1 { nullptr };
    TCheckBox* CheckBox2 { nullptr };
    TCheckBox* CheckBox3 { nullptr };
    TCheckBox* CheckBox4 { nullptr };
    TCheckBox* CheckBox5 { nullptr };
    TCheckBox* CheckBox6 { nullptr };
    TMainMenu* MainMenu1 { nullptr };
    TMenuItem* About1 { nullptr };
    TMenuItem* Author1 { nullptr };
    TCheckBox* CheckBox7 { nullptr };
};

// The about form, loaded from its own resource in the same way: declare first, load last.
class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner)
        : TForm(owner)
    {
        DeclareField("Label3", Label3);
        DeclareField("Label4", Label4);
        DeclareField("Bevel1", Bevel1);
        DeclareField("Label5", Label5);
        DeclareField("Label8", Label8);
        DeclareField("Label9", Label9);
        DeclareField("Label10", Label10);
        DeclareField("BitBtn1", BitBtn1);
        DeclareHandler("BitBtn1Click", TNotifyEvent([this](TObject*) { ++clicks; }));
        FormLoader::LoadForm(*this, ":/testforms/Unit2.dfm");
    }

    int clicks { 0 };

    TLabel* Label3 { nullptr };
    TLabel* Label4 { nullptr };
    TBevel* Bevel1 { nullptr };
    TLabel* Label5 { nullptr };
    TLabel* Label8 { nullptr };
    TLabel* Label9 { nullptr };
    TLabel* Label10 { nullptr };
    TBitBtn* BitBtn1 { nullptr };
};

// A form for texts written by the tests themselves.
class TTestForm : public TForm {
public:
    TTestForm(TComponent* owner, const std::string& text)
        : TForm(owner)
    {
        // A text that is to load must fill all four fields. One meant to fail may leave some out,
        // as long as its own fault is reported before the check for empty fields.
        DeclareField("Label1", Label1);
        DeclareField("Box1", Box1);
        DeclareField("Menu1", Menu1);
        DeclareField("Item1", Item1);
        // One handler of each kind, so that a text can also connect an event to a handler of the
        // wrong signature.
        DeclareHandler("Click", TNotifyEvent([](TObject*) { }));
        DeclareHandler("MouseDown", TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) { }));
        // The last argument is the file name that error messages begin with. If the load throws,
        // the constructor does not finish and the test never gets a form.
        FormLoader::LoadFormText(*this, text, "Test.dfm");
    }

    TLabel* Label1 { nullptr };
    TCheckBox* Box1 { nullptr };
    TPopupMenu* Menu1 { nullptr };
    TMenuItem* Item1 { nullptr };
};

// Everything TTestForm declares, for the texts that must load.
const std::string CompleteBody = "  object Label1: TLabel\n  end\n"
                                 "  object Box1: TCheckBox\n  end\n"
                                 "  object Menu1: TPopupMenu\n    object Item1: TMenuItem\n    end\n  end\n";

// Gives the background colour in effect for the widget, including what Qt's palette inheritance
// passes down, so a label can be compared with its window.
QColor WindowColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

class FormLoading : public ::testing::Test {
protected:
    // Qt widgets cannot be made before the application object exists. The first test creates it
    // and the later ones in the same process share it.
    void SetUp() override { TestApplication(); }
};

}

TEST_F(FormLoading, LoadsTheMainWindowWithEverySetting)
{
    auto form = std::make_unique<TForm1>(nullptr);
    // The cast is unchecked: it relies on the form's widget being a QMainWindow, which is needed
    // to reach the menu bar.
    auto* window = static_cast<QMainWindow*>(form->Widget());

    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(window->windowTitle(), "Form1");
    // Qt returns the application name as long as no display name is set, so equality shows that
    // the form's title did not become the application's display name.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    EXPECT_EQ(form->Left(), 192);
    EXPECT_EQ(form->Top(), 114);
    EXPECT_EQ(form->Width(), 696);
    EXPECT_EQ(form->Height(), 480);
    // The menu bar takes its height out of the form's 480: a bar 22 pixels high would leave a
    // client height of 458. The size hint is used because the window has not been shown, so the
    // bar need not have its final size yet.
    EXPECT_EQ(form->ClientHeight(), 480 - window->menuBar()->sizeHint().height());
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->BorderStyle(), bsSizeable);
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons { biSystemMenu, biMinimize, biMaximize }));
    EXPECT_EQ(form->Color(), clBtnFace);
    // clBtnFace is a system colour, so it has to follow the application's palette and is not
    // compared with fixed numbers.
    EXPECT_EQ(WindowColor(window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form->Font()->Height(), -11);
    // Size follows from Height and the resolution: 11 pixels at 96 per inch are 11 * 72 / 96 =
    // 8.25 points, which gives 8.
    EXPECT_EQ(form->Font()->Size(), 8);
    EXPECT_EQ(form->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->ActiveControl(), nullptr);

    // OnCreate ran once, after every component was there.
    ASSERT_EQ(form->calls.size(), 1u);
    EXPECT_EQ(form->calls[0].handler, "FormCreate");
    EXPECT_EQ(form->calls[0].sender, form.get());

    EXPECT_EQ(form->Label1->Parent(), form.get());
    EXPECT_EQ(form->Label1->Left(), 232);
    EXPECT_EQ(form->Label1->Top(), 48);
    EXPECT_EQ(form->Label1->Caption(), "Refresh list");
    EXPECT_EQ(form->Label1->Cursor(), crHandPoint);
    EXPECT_EQ(form->Label1->Widget()->cursor().shape(), Qt::PointingHandCursor);
    // The label has a font of its own, here for its maroon colour, so it no longer takes the
    // form's.
    EXPECT_FALSE(form->Label1->ParentFont());
    EXPECT_EQ(form->Label1->Font()->Color(), clMaroon);
    EXPECT_EQ(form->Label1->Widget()->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(form->Label1->AutoSize());
    EXPECT_FALSE(form->Label1->Transparent());
    // A label that is not transparent paints its own background. That must be the window's colour,
    // or the label would stand out as a box.
    EXPECT_TRUE(form->Label1->Widget()->autoFillBackground());
    EXPECT_EQ(WindowColor(form->Label1->Widget()), WindowColor(window));
    EXPECT_EQ(form->Label1->Widget()->size(), form->Label1->Widget()->sizeHint());

    EXPECT_EQ(form->ListBox1->Parent(), form.get());
    EXPECT_EQ(form->ListBox1->Widget()->geometry(), QRect(8, 56, 177, 353));
    EXPECT_EQ(form->ListBox1->ItemHeight(), 13);
    EXPECT_EQ(form->ListBox1->PopupMenu(), form->PopupMenu1);
    // Tab order counts separately within each parent: the list box, the group box and CheckBox7
    // are 0, 1 and 2 on the form, while the boxes inside the group start again at 0.
    EXPECT_EQ(form->ListBox1->TabOrder(), 0);
    EXPECT_FALSE(form->ListBox1->MultiSelect());
    EXPECT_EQ(form->ListBox1->Color(), clWindow);

    EXPECT_EQ(form->GroupBox1->Widget()->geometry(), QRect(216, 136, 449, 185));
    EXPECT_EQ(static_cast<QGroupBox*>(form->GroupBox1->Widget())->title(), "Attributes");
    EXPECT_EQ(form->GroupBox1->TabOrder(), 1);
    // The three arrays run in parallel: index i gives a box, its place and its caption, so an
    // entry added to one must be added to all.
    const TCheckBox* boxes[] = { form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4, form->CheckBox5, form->CheckBox6 };
    const QRect places[] = { { 16, 56, 57, 17 }, { 16, 87, 65, 17 }, { 16, 122, 97, 17 }, { 17, 156, 65, 17 },
        { 183, 60, 97, 17 }, { 184, 95, 97, 17 } };
    const char* captions[] = { "hidden", "read only", "Archive", "System", "Super Hidden", "None" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes[i]->Parent(), form->GroupBox1) << i;
        EXPECT_EQ(boxes[i]->Widget()->geometry(), places[i]) << i;
        EXPECT_EQ(boxes[i]->Caption(), captions[i]) << i;
        EXPECT_EQ(boxes[i]->TabOrder(), i) << i;
        EXPECT_FALSE(boxes[i]->Checked()) << i;
        EXPECT_TRUE(boxes[i]->OnMouseDown && boxes[i]->OnMouseUp) << i;
        // Index 4 is CheckBox5, the one box in the group with a click handler; the others react to
        // mouse events only.
        EXPECT_EQ(static_cast<bool>(boxes[i]->OnClick), i == 4) << i;
    }
    EXPECT_EQ(form->CheckBox7->Parent(), form.get());
    EXPECT_EQ(form->CheckBox7->Widget()->geometry(), QRect(16, 8, 137, 33));
    EXPECT_EQ(form->CheckBox7->TabOrder(), 2);

    EXPECT_EQ(form->Menu(), form->MainMenu1);
    ASSERT_EQ(form->MainMenu1->Items()->Count(), 1);
    EXPECT_EQ(form->MainMenu1->Items()->Items(0), form->About1);
    EXPECT_EQ(form->About1->Caption(), "&About");
    EXPECT_EQ(form->About1->Items(0), form->Author1);
    EXPECT_EQ(form->Author1->Caption(), "&Author");
    // The menu must exist in Qt as well as in the component tree: About as an entry of the bar,
    // with Author in the menu below it.
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions()[0]->text(), "&About");
    EXPECT_EQ(window->menuBar()->actions()[0]->menu()->actions()[0]->text(), "&Author");
    EXPECT_EQ(form->PopupMenu1->Items()->Items(0), form->Delete1);
    EXPECT_TRUE(form->PopupMenu1->AutoPopup());

    // Each event reaches the handler of its name, with its component as the sender.
    form->calls.clear();
    // The log is empty at this point, and each of these four steps calls its handler before it
    // returns, so entries 0 to 3 follow the order of the lines. The events are raised directly
    // because the window is not shown.
    static_cast<ListBoxWidget*>(form->ListBox1->Widget())->OnUserSelect();
    form->Author1->Action()->trigger();
    form->Delete1->Action()->trigger();
    form->CheckBox3->OnMouseUp(form->CheckBox3, mbLeft, {}, 0, 0);
    ASSERT_EQ(form->calls.size(), 4u);
    EXPECT_EQ(form->calls[0].handler, "ListBox1Click");
    EXPECT_EQ(form->calls[0].sender, form->ListBox1);
    EXPECT_EQ(form->calls[1].handler, "Author1Click");
    EXPECT_EQ(form->calls[2].handler, "Delete1Click");
    EXPECT_EQ(form->calls[3].handler, "CheckBox3MouseUp");
}

TEST_F(FormLoading, GivesEveryControlTheFormFontInLiberationSans)
{
    auto form = std::make_unique<TForm1>(nullptr);
    // The element type is spelled out because the pointers have different classes and no common
    // type could be deduced from them.
    for (const TControl* control : std::initializer_list<const TControl*> { form->Label1, form->ListBox1, form->CheckBox1, form->CheckBox7, form->GroupBox1 }) {
        // QFontInfo describes the font Qt really picked, not the one asked for. The form names MS
        // Sans Serif, so this checks the replacement, and it needs Liberation Sans to be
        // installed.
        QFontInfo font(control->Widget()->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << control->Name();
        EXPECT_EQ(font.pixelSize(), 11) << control->Name();
        EXPECT_FALSE(font.bold()) << control->Name();
    }
    EXPECT_TRUE(form->CheckBox1->ParentFont());
}

TEST_F(FormLoading, MovesTheFocusThroughTheControlsInTabOrder)
{
    auto form = std::make_unique<TForm1>(nullptr);
    // The form text asks for a maximised window; this puts it back to normal before it is first
    // shown.
    form->SetWindowState(wsNormal);
    form->Show();
    // Qt reports a focus widget only for the active window, so the key presses below have to wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_EQ(QApplication::focusWidget(), form->ListBox1->Widget());

    // The list box already has the focus, so the first Tab leads to CheckBox1. The group box is no
    // stop itself: its six boxes come in its place, between the controls with tab order 0 and 2.
    // The last Tab wraps round to the list box.
    const TWinControl* order[] = { form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4,
        form->CheckBox5, form->CheckBox6, form->CheckBox7, form->ListBox1 };
    for (const TWinControl* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next->Widget()) << next->Name();
    }
    // Going back from the list box, the first stop, must wrap the other way to the last one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->CheckBox7->Widget());
}

TEST_F(FormLoading, LoadsTheAboutWindowWithEverySetting)
{
    auto form = std::make_unique<TForm2>(nullptr);
    QWidget* window = form->Widget();

    EXPECT_EQ(window->windowTitle(), "Form2");
    EXPECT_EQ(form->Left(), 264);
    EXPECT_EQ(form->Top(), 156);
    EXPECT_EQ(form->ClientWidth(), 280);
    EXPECT_EQ(form->ClientHeight(), 273);
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    // A bsSingle form cannot be resized, which Qt expresses as equal minimum and maximum sizes.
    // Both equal the client size, as this form has no menu bar to add height.
    EXPECT_EQ(window->minimumSize(), QSize(280, 273));
    EXPECT_EQ(window->maximumSize(), QSize(280, 273));
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons { biSystemMenu, biMinimize }));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->Color(), clHotLight);
    EXPECT_EQ(WindowColor(window), QColor(0, 102, 204));
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window->isVisible());

    for (const TLabel* label : { form->Label3, form->Label4, form->Label5, form->Label8, form->Label9, form->Label10 }) {
        EXPECT_TRUE(label->Transparent()) << label->Name();
        // A transparent label must not fill its background, so that the form's blue shows through.
        EXPECT_FALSE(label->Widget()->autoFillBackground()) << label->Name();
        EXPECT_EQ(label->Widget()->size(), label->Widget()->sizeHint()) << label->Name();
    }
    EXPECT_EQ(form->Label3->Caption(), "version  1.0");
    EXPECT_EQ(form->Label3->Widget()->pos(), QPoint(16, 75));
    EXPECT_EQ(form->Label10->Caption(), ATTRIBOX_CONTACT);
    EXPECT_EQ(static_cast<QLabel*>(form->Label10->Widget())->text(), ATTRIBOX_CONTACT);

    struct FontCase {
        const TLabel* label;
        int pixels;
        bool bold;
        QColor color;
    };
    // Labels 3 and 4 have no colour of their own to check and are compared with the palette's text
    // colour; the others need exact values. The sizes are in pixels.
    const FontCase fonts[] = {
        { form->Label3, 11, false, QApplication::palette().color(QPalette::WindowText) },
        { form->Label4, 13, true, QApplication::palette().color(QPalette::WindowText) },
        { form->Label5, 13, true, QColor(0, 0, 255) },
        { form->Label8, 12, true, QColor(255, 0, 0) },
        { form->Label10, 11, false, QColor(0, 0, 128) },
    };
    for (const FontCase& c : fonts) {
        QFontInfo font(c.label->Widget()->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << c.label->Name();
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.label->Name();
        EXPECT_EQ(font.bold(), c.bold) << c.label->Name();
        EXPECT_EQ(c.label->Widget()->palette().color(QPalette::WindowText), c.color) << c.label->Name();
    }
    // The component keeps the name from the text although the widget is drawn in Liberation Sans,
    // as checked in the loop above.
    EXPECT_EQ(form->Label8->Font()->Name(), "Arial");

    EXPECT_EQ(form->Bevel1->Widget()->geometry(), QRect(11, 144, 258, 2));
    EXPECT_EQ(form->Bevel1->Shape(), bsBox);
    EXPECT_EQ(form->Bevel1->Style(), bsLowered);

    auto* button = static_cast<QPushButton*>(form->BitBtn1->Widget());
    EXPECT_EQ(button->geometry(), QRect(206, 229, 55, 25));
    EXPECT_EQ(button->text(), "OK");
    // The caption, Default, Cancel and ModalResult checked around here are the ones that belong to
    // a button of kind bkOK.
    EXPECT_EQ(form->BitBtn1->Kind(), bkOK);
    EXPECT_TRUE(form->BitBtn1->Default());
    EXPECT_FALSE(form->BitBtn1->Cancel());
    EXPECT_EQ(form->BitBtn1->ModalResult(), mrOk);
    EXPECT_EQ(form->BitBtn1->TabOrder(), 0);
    QFontInfo buttonFont(button->font());
    EXPECT_EQ(buttonFont.pixelSize(), 11);
}

TEST_F(FormLoading, ResolvesReferencesToComponentsThatComeLater)
{
    // ActiveControl and PopupMenu name components that appear further down, so the loader has to
    // keep such references until the whole tree is built. A caption of a single dash makes a menu
    // item a separator.
    TTestForm form(nullptr,
        "object Test: TTestForm\n"
        "  ActiveControl = Box1\n"
        "  object Label1: TLabel\n    PopupMenu = Menu1\n  end\n"
        "  object Box1: TCheckBox\n    Checked = True\n  end\n"
        "  object Menu1: TPopupMenu\n    AutoPopup = False\n    object Item1: TMenuItem\n      Caption = '-'\n    end\n  end\n"
        "end\n");
    EXPECT_EQ(form.ActiveControl(), form.Box1);
    EXPECT_EQ(form.Label1->PopupMenu(), form.Menu1);
    EXPECT_TRUE(form.Box1->Checked());
    EXPECT_FALSE(form.Menu1->AutoPopup());
    EXPECT_TRUE(form.Item1->Action()->isSeparator());
}

TEST_F(FormLoading, CreatesClassesThatTheProgramRegisters)
{
    // The inherited constructor is what lets the factory below pass the owner on.
    struct TFancyLabel : TLabel {
        using TLabel::TLabel;
    };
    // The factory is found by the class name written in the text. Nothing here takes the entry
    // back out, so other tests should not count on TFancyLabel being unknown; the error table uses
    // TFancy for that.
    ComponentRegistry::Register("TFancyLabel", [](TComponent* owner) { return new TFancyLabel(owner); });
    // Takes the rest of CompleteBody from Box1 on, leaving out its plain Label1. With both, the
    // name would occur twice and be refused.
    TTestForm form(nullptr,
        "object Test: TTestForm\n"
        "  object Label1: TFancyLabel\n    Caption = 'fancy'\n  end\n"
        + CompleteBody.substr(CompleteBody.find("  object Box1"))
        + "end\n");
    // The field has the type TLabel, and only the dynamic cast proves that the registered class
    // was created.
    EXPECT_NE(dynamic_cast<TFancyLabel*>(form.Label1), nullptr);
    EXPECT_EQ(form.Label1->Caption(), "fancy");
}

TEST_F(FormLoading, ReportsWhatTheFormCannotTakeWithItsFileAndLine)
{
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        { "  object Label1: TFancy\n  end\n", "Test.dfm:2: unknown class TFancy" },
        { "  object Label1: TLabel\n    Colour = clRed\n  end\n", "Test.dfm:3: unknown property Colour of TLabel" },
        { "  object Label1: TLabel\n    TabOrder = 1\n  end\n", "Test.dfm:3: unknown property TabOrder of TLabel" },
        { "  Sorted = False\n", "Test.dfm:2: unknown property Sorted of TTestForm" },
        { "  object Label2: TLabel\n  end\n", "Test.dfm:2: the form has no field Label2" },
        { "  object Label1: TCheckBox\n  end\n", "Test.dfm:2: Label1 is a TCheckBox, which its field of type TLabel cannot hold" },
        { "  object Label1: TLabel\n  end\n  object Label1: TLabel\n  end\n", "Test.dfm:4: a component named Label1 already exists" },
        { "  object Label1: TLabel\n    OnClick = Nothing\n  end\n", "Test.dfm:3: the form has no handler Nothing" },
        { "  object Box1: TCheckBox\n    OnMouseDown = Click\n  end\n", "Test.dfm:3: OnMouseDown needs a TMouseEvent handler, which Click is not" },
        { "  object Box1: TCheckBox\n    OnClick = MouseDown\n  end\n", "Test.dfm:3: OnClick needs a TNotifyEvent handler, which MouseDown is not" },
        { "  OnCreate = 'Click'\n", "Test.dfm:2: OnCreate takes a name, not a string" },
        { "  object Label1: TLabel\n    PopupMenu = Menu9\n  end\n", "Test.dfm:3: no component named Menu9 for PopupMenu" },
        { "  Menu = Label1\n  object Label1: TLabel\n  end\n", "Test.dfm:2: Menu needs a TMainMenu, which Label1 is not" },
        { "  Left = 'ten'\n", "Test.dfm:2: Left takes a number, not a string" },
        { "  Left = 99999999999\n", "Test.dfm:2: Left is out of range" },
        { "  Visible = Yes\n", "Test.dfm:2: Yes is no value of Visible" },
        { "  WindowState = wsHuge\n", "Test.dfm:2: wsHuge is no value of WindowState" },
        { "  BorderIcons = [biSystemMenu, biRound]\n", "Test.dfm:2: biRound is no value of BorderIcons" },
        { "  Font.Colour = clRed\n", "Test.dfm:2: unknown property Font.Colour of TTestForm" },
        { "  Font.Charset = 300\n", "Test.dfm:2: Font.Charset is out of range" },
        { "  Position = poScreenCenter\n", "Test.dfm:2: Position = poScreenCenter is not supported" },
        { "  object Label1: TLabel\n    object Box1: TCheckBox\n    end\n  end\n", "Test.dfm:3: Label1 cannot hold the control Box1" },
        { "  object Item1: TMenuItem\n  end\n", "Test.dfm:2: the menu item Item1 lies outside a menu" },
        { "  object Menu1: TPopupMenu\n    object Label1: TLabel\n    end\n  end\n", "Test.dfm:3: Menu1 cannot hold the control Label1" },
        { "", "Test.dfm:1: no component of the form text fills the field Label1" },
    };
    for (const Case& c : cases) {
        std::string text = "object Test: TTestForm\n" + c.body + "end\n";
        try {
            TTestForm form(nullptr, text);
            // Reached only when the faulty text loads. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "loaded: " << text;
        } catch (const EFormError& error) {
            EXPECT_EQ(error.Message(), c.message) << text;
        }
    }
}

TEST_F(FormLoading, RefusesAFormTextOfAnotherClassOrOneThatCannotBeRead)
{
    try {
        // The class in the header has to match the form being loaded. This text also fills no
        // fields, but the mismatch is reported first.
        TTestForm form(nullptr, "object Test: TForm1\nend\n");
        ADD_FAILURE();
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), "Test.dfm:1: the form text describes a TForm1, not a TTestForm");
    }

    // It needs no declared fields, because the load stops before there is any text to read.
    struct TMissing : TForm {
        TMissing()
            : TForm(nullptr)
        {
            FormLoader::LoadForm(*this, ":/testforms/Missing.dfm");
        }
    };
    try {
        TMissing form;
        ADD_FAILURE();
    } catch (const EFormError& error) {
        // With no text there is no line to give, so the message holds the bare file name and then
        // the full resource path.
        EXPECT_EQ(error.Message(), "Missing.dfm: cannot read the form text at :/testforms/Missing.dfm");
    }
}

TEST_F(FormLoading, ReportsAFailureInOnCreateAndGoesOn)
{
    struct TFailing : TForm {
        TFailing()
            : TForm(nullptr)
        {
            DeclareField("Label1", Label1);
            DeclareHandler("FormCreate", TNotifyEvent([this](TObject*) {
                // Label1 is already filled although OnCreate stands above it in the text, because
                // the handler runs after all components are built.
                Label1->SetCaption("half done");
                throw Exception("List index out of bounds (-1)");
            }));
            FormLoader::LoadFormText(*this, "object Failing: TFailing\n  OnCreate = FormCreate\n  object Label1: TLabel\n  end\nend\n", "Failing.dfm");
            // Reached only if the loader returns normally, so the flag shows that the handler's
            // exception did not leave the constructor.
            constructed = true;
        }
        TLabel* Label1 { nullptr };
        bool constructed { false };
    };
    // Made before the form, because the error is reported while the form is being constructed.
    ErrorRecorder errors;
    TFailing form;
    EXPECT_TRUE(form.constructed);
    // What the handler did before it threw is kept; the form is not rolled back.
    EXPECT_EQ(form.Label1->Caption(), "half done");
    ASSERT_EQ(errors.Boxes().size(), 1u);
    EXPECT_EQ(errors.Boxes()[0].text, "List index out of bounds (-1)");
}
