#include "main_window/Unit1.h"

#include "about_window/Unit2.h"
#include "core/file_access.h"
#include "platform/rtl/SysUtils.h"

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

    LoadForm(":/forms/Unit1.dfm");
}

void TForm1::FormCreate(TObject*)
{
    FillFileList(GetWorkingFolder() + PathDelim, ListBox1->Items());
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

// The selection, the all-items switch, "Delete" and the attribute boxes come next; their
// events are bound already so that the stored form stays complete.
void TForm1::Delete1Click(TObject*) { }
void TForm1::ListBox1Click(TObject*) { }
void TForm1::CheckBox7Click(TObject*) { }
void TForm1::CheckBox1MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox1MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox2MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox3MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox4MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox2MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox3MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox4MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox6MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox6MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox5MouseDown(TObject*, TMouseButton, TShiftState, int, int) { }
void TForm1::CheckBox5MouseUp(TObject*, TMouseButton, TShiftState, int, int) { }
