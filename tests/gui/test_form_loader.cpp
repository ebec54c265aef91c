/*
 * Builds forms from VCL form texts and checks both the components that result and the errors that
 * a bad text raises. A form class declares its fields and handlers by name in its constructor,
 * then hands its text to FormLoader, which fills the fields and connects the events before the
 * constructor goes on. The tests then read the values back through the form and through the Qt
 * widgets behind it. A text that does not fit ends the constructor with an EFormError, whose
 * message names the file and, for a fault in the text, the line. An exception from an OnCreate
 * handler is recorded instead and leaves the form standing.
 */
#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/forms/FormLoader.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/qt/QtAccess.h"
#include "platform/vcl/reader/EFormError.h"
#include "tests/support/ErrorRecorder.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form of every value kind, with components inside containers and menus, and
// references to components that come later in the text.
const char* const KindsText = R"(object Kinds: TKindsForm
  Left = 40
  Top = 30
  ClientWidth = 300
  ClientHeight = 200
  Caption = 'Kinds'
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Color = clRed
  Font.Color = 8388608
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsItalic]
  Menu = Menu1
  OldCreateOrder = False
  Visible = True
  OnCreate = Created
  object Group1: TGroupBox
    Left = 8
    Top = 40
    Width = 150
    Height = 100
    Caption = 'Group'
    TabOrder = 1
    object Box1: TCheckBox
      Left = 10
      Top = 20
      Width = 90
      Height = 17
      Caption = 'Box'
      Checked = True
      TabOrder = 0
      OnMouseDown = Pressed
    end
  end
  object List1: TListBox
    Left = 160
    Top = 8
    Width = 120
    Height = 90
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    MultiSelect = True
    PopupMenu = Popup1
    TabOrder = 0
    OnClick = Clicked
  end
  object Label1: TLabel
    Left = 8
    Top = 8
    Cursor = crHandPoint
    Caption = 'Label'
    ParentFont = True
  end
  object Menu1: TMainMenu
    Left = 200
    Top = 150
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open'
        Enabled = False
        OnClick = Clicked
      end
    end
  end
  object Popup1: TPopupMenu
    AutoPopup = False
  end
end
)";

class TKindsForm : public TForm {
public:
    explicit TKindsForm(TComponent* owner)
        : TForm(owner)
    {
        // The declarations have to stand before the load: the loader looks up components and
        // handlers by name, and a name without a declaration ends it with an error such as "the
        // form has no field Label2".
        DeclareField("Group1", Group1);
        DeclareField("Box1", Box1);
        DeclareField("List1", List1);
        DeclareField("Label1", Label1);
        DeclareField("Menu1", Menu1);
        DeclareField("File1", File1);
        DeclareField("Open1", Open1);
        DeclareField("Popup1", Popup1);
        // The form's state is copied inside the handler because it changes afterwards: the stored
        // Visible = True takes effect only after OnCreate, so reading Visible() later could not
        // show the order.
        DeclareHandler("Created", TNotifyEvent([this](TObject* sender) {
            calls.push_back({ "Created", sender });
            visibleInOnCreate = Visible();
            menuInOnCreate = Menu();
        }));
        DeclareHandler("Clicked", TNotifyEvent([this](TObject* sender) { calls.push_back({ "Clicked", sender }); }));
        DeclareHandler("Pressed", TMouseEvent([this](TObject* sender, TMouseButton, TShiftState, int, int) {
            calls.push_back({ "Pressed", sender });
        }));
        FormLoader::LoadFormText(*this, KindsText, "Kinds.dfm");
    }

    struct Call {
        std::string handler;
        TObject* sender;
    };
    std::vector<Call> calls;
    // Starts as true, the opposite of the value expected in OnCreate, so a handler that never ran
    // cannot pass for one that saw a hidden form.
    bool visibleInOnCreate { true };
    TMainMenu* menuInOnCreate { nullptr };

    // These initialisers run after the TForm constructor and before this class's constructor body.
    // The load therefore has to be called from the body; if the base constructor did it, the
    // pointers would be overwritten with null.
    TGroupBox* Group1 { nullptr };
    TCheckBox* Box1 { nullptr };
    TListBox* List1 { nullptr };
    TLabel* Label1 { nullptr };
    TMainMenu* Menu1 { nullptr };
    TMenuItem* File1 { nullptr };
    TMenuItem* Open1 { nullptr };
    TPopupMenu* Popup1 { nullptr };
};

// A form for texts written by the tests themselves.
class TTestForm : public TForm {
public:
    TTestForm(TComponent* owner, const std::string& text)
        : TForm(owner)
    {
        DeclareField("Label1", Label1);
        DeclareField("Box1", Box1);
        DeclareField("Menu1", Menu1);
        DeclareField("Item1", Item1);
        // Both handlers do nothing. They differ in signature, which lets a text bind an event to a
        // handler of the wrong type, such as OnMouseDown = Click.
        DeclareHandler("Click", TNotifyEvent([](TObject*) {}));
        DeclareHandler("MouseDown", TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {}));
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

class FormLoading : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

}

TEST_F(FormLoading, SetsEveryKindOfValueOnTheClassThatDeclaresIt)
{
    TKindsForm form(nullptr);
    auto* window = static_cast<QMainWindow*>(WidgetOf(form));

    EXPECT_EQ(form.Name(), "Kinds");
    EXPECT_EQ(window->windowTitle(), "Kinds");
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.BorderStyle(), bsSingle);
    EXPECT_EQ(form.BorderIcons(), (TBorderIcons { biSystemMenu, biMinimize }));
    EXPECT_EQ(form.Color(), clRed);
    // 8388608 is 0x800000. A TColor holds blue in the highest of its three colour bytes, then
    // green, then red, so this is blue 128 without green or red, which is clNavy.
    EXPECT_EQ(form.Font()->Color(), clNavy);
    EXPECT_EQ(form.Font()->Height(), -13);
    EXPECT_EQ(form.Font()->Name(), "Arial");
    EXPECT_EQ(form.Font()->Style(), (TFontStyles { fsBold, fsItalic }));

    // Properties of the base classes (Left, TabOrder) and of the class itself.
    EXPECT_EQ(form.Group1->Parent(), &form);
    EXPECT_EQ(static_cast<QGroupBox*>(WidgetOf(*form.Group1))->title(), "Group");
    EXPECT_EQ(form.Box1->Parent(), form.Group1);
    // Left and Top count from the parent's corner: the box stays at (10, 20) although its group
    // sits at (8, 40) in the form.
    EXPECT_EQ(WidgetOf(*form.Box1)->geometry(), QRect(10, 20, 90, 17));
    EXPECT_EQ(form.Box1->Caption(), "Box");
    EXPECT_TRUE(form.Box1->Checked());
    EXPECT_TRUE(form.Box1->OnMouseDown);
    EXPECT_FALSE(form.Box1->OnClick);
    EXPECT_EQ(form.List1->TabOrder(), 0);
    EXPECT_EQ(form.Group1->TabOrder(), 1);
    ASSERT_EQ(form.List1->Items().Count(), 2);
    EXPECT_EQ(form.List1->Items().Strings(0), "one");
    EXPECT_EQ(form.List1->Items().Strings(1), "two");
    EXPECT_TRUE(form.List1->MultiSelect());
    EXPECT_EQ(form.List1->ItemHeight(), 13);
    EXPECT_EQ(form.List1->PopupMenu(), form.Popup1);
    EXPECT_EQ(form.Label1->Cursor(), crHandPoint);
    EXPECT_EQ(form.Label1->Caption(), "Label");
    EXPECT_TRUE(form.Label1->ParentFont());
    // The text gives the label no font of its own, so bold can only come from the form's
    // Font.Style by way of ParentFont. QFontInfo tells the font actually in use rather than the
    // one asked for.
    EXPECT_TRUE(QFontInfo(WidgetOf(*form.Label1)->font()).bold());
    EXPECT_FALSE(form.Popup1->AutoPopup());

    EXPECT_EQ(form.Menu(), form.Menu1);
    EXPECT_EQ(form.Menu1->Items()->Items(0), form.File1);
    EXPECT_EQ(form.File1->Items(0), form.Open1);
    EXPECT_FALSE(form.Open1->Enabled());
    // Follows the same menu on the Qt side: the one action in the bar is File1, and the first
    // action of its drop-down is Open1, with the ampersand kept as the mnemonic mark.
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions()[0]->menu()->actions()[0]->text(), "&Open");

    // OnCreate ran once, after the references were resolved and before the stored
    // Visible showed the form.
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_EQ(form.calls[0].handler, "Created");
    EXPECT_EQ(form.calls[0].sender, &form);
    EXPECT_EQ(form.menuInOnCreate, form.Menu1);
    EXPECT_FALSE(form.visibleInOnCreate);
    EXPECT_TRUE(form.Visible());

    // Each event reaches the handler of its name, with its component as the sender.
    form.calls.clear();
    // Open1 was loaded with Enabled = False, yet Click called from code is expected to reach the
    // handler. The mouse event below is called directly too, so it checks the binding and not the
    // path of a press through Qt.
    form.Open1->Click();
    form.Box1->OnMouseDown(form.Box1, mbLeft, {}, 0, 0);
    ASSERT_EQ(form.calls.size(), 2u);
    EXPECT_EQ(form.calls[0].handler, "Clicked");
    EXPECT_EQ(form.calls[0].sender, form.Open1);
    EXPECT_EQ(form.calls[1].handler, "Pressed");
    EXPECT_EQ(form.calls[1].sender, form.Box1);
}

TEST_F(FormLoading, ResolvesReferencesToComponentsThatComeLater)
{
    // ActiveControl and PopupMenu name components that do not exist yet when their lines are read,
    // so the loader can set them only once those objects are built.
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
    EXPECT_TRUE(ActionOf(*form.Item1)->isSeparator());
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
        { "  TabOrder = 0\n", "Test.dfm:2: unknown property TabOrder of TTestForm" },
        { "  object Label1: TLabel\n    Checked = True\n  end\n", "Test.dfm:3: unknown property Checked of TLabel" },
        { "  object Menu1: TPopupMenu\n    Caption = 'menu'\n  end\n", "Test.dfm:3: unknown property Caption of TPopupMenu" },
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
            // The load happens in the constructor, so an expected error leaves no form behind and
            // control goes straight to the catch. The line after this one runs only when a bad
            // text was accepted.
            TTestForm form(nullptr, text);
            ADD_FAILURE() << "loaded: " << text;
        } catch (const EFormError& error) {
            EXPECT_EQ(error.Message(), c.message) << text;
        }
    }
}

TEST_F(FormLoading, RefusesAFormTextOfAnotherClassOrOneThatCannotBeRead)
{
    try {
        // This text fills no field either, so the message shows that the class name in the header
        // is checked before the fields.
        TTestForm form(nullptr, "object Test: TForm1\nend\n");
        ADD_FAILURE();
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), "Test.dfm:1: the form text describes a TForm1, not a TTestForm");
    }

    struct TMissing : TForm {
        TMissing()
            : TForm(nullptr)
        {
            // Unlike the other loads, this one reads its text from a Qt resource path. The message
            // expected below has no line number, as no text was read, and it starts with the last
            // part of the path alone.
            FormLoader::LoadForm(*this, ":/testforms/Missing.dfm");
        }
    };
    try {
        TMissing form;
        ADD_FAILURE();
    } catch (const EFormError& error) {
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
            // Changes the label first and throws afterwards, so the test can tell that the field
            // was filled when OnCreate ran and that work done before the exception stays.
            DeclareHandler("FormCreate", TNotifyEvent([this](TObject*) {
                Label1->SetCaption("half done");
                throw Exception("List index out of bounds (-1)");
            }));
            FormLoader::LoadFormText(*this, "object Failing: TFailing\n  OnCreate = FormCreate\n  object Label1: TLabel\n  end\nend\n", "Failing.dfm");
            // Reached only if LoadFormText returns normally, which proves that the handler's
            // exception did not pass through the constructor.
            constructed = true;
        }
        TLabel* Label1 { nullptr };
        bool constructed { false };
    };
    // Stands before the form so that it already exists when the form's constructor reports the
    // error.
    ErrorRecorder errors;
    TFailing form;
    EXPECT_TRUE(form.constructed);
    EXPECT_EQ(form.Label1->Caption(), "half done");
    ASSERT_EQ(errors.Boxes().size(), 1u);
    EXPECT_EQ(errors.Boxes()[0].text, "List index out of bounds (-1)");
}
