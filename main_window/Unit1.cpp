#include "main_window/Unit1.h"

#include "about_window/Unit2.h"
#include "core/file_access.h"
#include "main_window/TWriteFailures.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/controls/ListItemText.h"
#include "platform/vcl/forms/FormLoader.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner)
    : TForm(owner)
{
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

    auto notify = [this](const char* name, void (TForm1::*handler)(TObject*)) {
        DeclareHandler(name, TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); }));
    };
    auto mouse = [this](const char* name, void (TForm1::*handler)(TObject*, TMouseButton, TShiftState, int, int)) {
        DeclareHandler(name, TMouseEvent([this, handler](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            (this->*handler)(sender, button, shift, x, y);
        }));
    };
    notify("FormCreate", &TForm1::FormCreate);
    notify("Delete1Click", &TForm1::Delete1Click);
    notify("Label1Click", &TForm1::Label1Click);
    notify("CheckBox5Click", &TForm1::CheckBox5Click);
    notify("ListBox1Click", &TForm1::ListBox1Click);
    notify("Author1Click", &TForm1::Author1Click);
    notify("CheckBox7Click", &TForm1::CheckBox7Click);
    mouse("CheckBox1MouseDown", &TForm1::CheckBox1MouseDown);
    mouse("CheckBox1MouseUp", &TForm1::CheckBox1MouseUp);
    mouse("CheckBox2MouseDown", &TForm1::CheckBox2MouseDown);
    mouse("CheckBox3MouseDown", &TForm1::CheckBox3MouseDown);
    mouse("CheckBox4MouseDown", &TForm1::CheckBox4MouseDown);
    mouse("CheckBox2MouseUp", &TForm1::CheckBox2MouseUp);
    mouse("CheckBox3MouseUp", &TForm1::CheckBox3MouseUp);
    mouse("CheckBox4MouseUp", &TForm1::CheckBox4MouseUp);
    mouse("CheckBox6MouseDown", &TForm1::CheckBox6MouseDown);
    mouse("CheckBox6MouseUp", &TForm1::CheckBox6MouseUp);
    mouse("CheckBox5MouseDown", &TForm1::CheckBox5MouseDown);
    mouse("CheckBox5MouseUp", &TForm1::CheckBox5MouseUp);

    FormLoader::LoadForm(*this, ":/forms/Unit1.dfm");
    DescribeAttributeBoxes();
}

void TForm1::FormCreate(TObject*)
{
    std::string folder = GetWorkingFolder();
    ListBox1->SetAccessibleName("Entries of " + ListItemText(folder));
    FillFileList(folder + PathDelim, ListBox1->Items());
}

void TForm1::Label1Click(TObject*)
{
    ListBox1->Items().Clear();
    FillFileList(GetWorkingFolder() + PathDelim, ListBox1->Items());
}

void TForm1::Author1Click(TObject*)
{
    Form2->Show();
}

// "Super Hidden" has a click handler that does nothing: the box's presses and releases
// do its work.
void TForm1::CheckBox5Click(TObject*) { }

void TForm1::ListBox1Click(TObject*)
{
    ClearAttributeBoxes();
    ListBox1->SetMultiSelect(false);
    CheckBox7->SetChecked(false);
    std::string name = CurrentName();
    for (TAttributeChoice choice : BoxesToCheck(ReadAttributeWord(name)))
        AttributeBox(choice)->SetChecked(true);
}

void TForm1::CheckBox7Click(TObject*)
{
    ListBox1->SetMultiSelect(!ListBox1->MultiSelect());
    if (ListBox1->MultiSelect()) {
        ClearAttributeBoxes();
        ListBox1->SelectAll();
    }
}

void TForm1::Delete1Click(TObject*)
{
    std::string folder = GetWorkingFolder();
    std::string name = CurrentName();
    // A file that stays must keep its item: the list would otherwise say it is gone.
    if (int error = DeleteEntry(folder + PathDelim + name))
        throw Exception("Cannot delete \"" + ListItemText(name) + "\": " + ErrorText(error));
    ListBox1->Items().Delete(ListBox1->ItemIndex());
}

void TForm1::CheckBox1MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox1, ChoiceWriteValue(TAttributeChoice::Hidden), TBoxEvent::Press);
}

void TForm1::CheckBox1MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox1, ChoiceWriteValue(TAttributeChoice::Hidden), TBoxEvent::Release);
}

void TForm1::CheckBox2MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox2, ChoiceWriteValue(TAttributeChoice::ReadOnly), TBoxEvent::Press);
}

void TForm1::CheckBox3MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox3, ChoiceWriteValue(TAttributeChoice::Archive), TBoxEvent::Press);
}

void TForm1::CheckBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox4, ChoiceWriteValue(TAttributeChoice::System), TBoxEvent::Press);
}

void TForm1::CheckBox2MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox2, ChoiceWriteValue(TAttributeChoice::ReadOnly), TBoxEvent::Release);
}

void TForm1::CheckBox3MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox3, ChoiceWriteValue(TAttributeChoice::Archive), TBoxEvent::Release);
}

void TForm1::CheckBox4MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox4, ChoiceWriteValue(TAttributeChoice::System), TBoxEvent::Release);
}

void TForm1::CheckBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    NoneBoxMouse(TBoxEvent::Press);
}

void TForm1::CheckBox6MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    NoneBoxMouse(TBoxEvent::Release);
}

void TForm1::CheckBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox5, ChoiceWriteValue(TAttributeChoice::SuperHidden), TBoxEvent::Press);
}

void TForm1::CheckBox5MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ValueBoxMouse(CheckBox5, ChoiceWriteValue(TAttributeChoice::SuperHidden), TBoxEvent::Release);
}

TCheckBox* TForm1::AttributeBox(TAttributeChoice choice) const
{
    TCheckBox* const boxes[] = { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6 };
    return boxes[static_cast<int>(choice) - static_cast<int>(TAttributeChoice::Hidden)];
}

void TForm1::DescribeAttributeBoxes()
{
    // A box's caption says what it shows; a screen reader also says what a press writes.
    for (int number = static_cast<int>(TAttributeChoice::Hidden); number <= static_cast<int>(TAttributeChoice::None); ++number) {
        const auto choice = static_cast<TAttributeChoice>(number);
        const std::string word = std::to_string(ChoiceWriteValue(choice));
        AttributeBox(choice)->SetAccessibleDescription(choice == TAttributeChoice::None
                ? "A press writes the attribute word 0 to the selected entry, or to every listed entry in all-items mode."
                : "A press writes the attribute word " + word + " to the selected entry (0 when this box is checked), or " + word
                    + " to every listed entry in all-items mode.");
    }
}

void TForm1::ClearAttributeBoxes()
{
    for (TCheckBox* box : { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6 })
        box->SetChecked(false);
}

std::string TForm1::CurrentName() const
{
    return ListBox1->Items().Strings(ListBox1->ItemIndex());
}

void TForm1::WriteCurrentItem(int word)
{
    std::string name = CurrentName();
    if (int error = WriteAttributeWord(name, word))
        throw Exception("Cannot change the attributes of \"" + ListItemText(name) + "\": " + ErrorText(error));
}

void TForm1::WriteEveryItem(int word, TBoxEvent event, const std::function<void()>& afterEachWrite)
{
    // The release follows every press that did not fail and writes the same names again,
    // so it alone reports what failed: one message for the click, not one for each name.
    TWriteFailures failures;
    const int count = ListBox1->Items().Count();
    for (int index = 0; index < count; ++index) {
        std::string name = ListBox1->Items().Strings(index);
        failures.Add(name, WriteAttributeWord(name, word));
        afterEachWrite();
    }
    if (event == TBoxEvent::Release)
        failures.RaiseIfAny(count);
}

void TForm1::ValueBoxMouse(TCheckBox* box, int word, TBoxEvent event)
{
    if (ListBox1->MultiSelect()) {
        WriteEveryItem(word, event, [box] { box->SetChecked(true); });
    } else if (box->Checked()) {
        WriteCurrentItem(0);
        CheckBox6->SetChecked(true);
        box->SetChecked(false);
    } else {
        WriteCurrentItem(word);
        box->SetChecked(true);
        CheckBox6->SetChecked(false);
    }
}

void TForm1::NoneBoxMouse(TBoxEvent event)
{
    const int none = ChoiceWriteValue(TAttributeChoice::None);
    auto clearValueBoxes = [this] {
        for (TCheckBox* box : { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5 })
            box->SetChecked(false);
    };
    if (ListBox1->MultiSelect()) {
        WriteEveryItem(none, event, [this, event, &clearValueBoxes] {
            if (event == TBoxEvent::Release)
                clearValueBoxes();
            CheckBox6->SetChecked(true);
        });
    } else if (!CheckBox6->Checked()) {
        WriteCurrentItem(none);
        clearValueBoxes();
        CheckBox6->SetChecked(true);
    }
}
