#pragma once

#include "core/attribute_model.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/values/Events.h"

// The main window: the working folder's entries, the attribute boxes, the all-items
// switch, "Refresh list", the list's context menu and the About menu.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);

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

    void FormCreate(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void Label1Click(TObject* Sender);
    void CheckBox5Click(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void Author1Click(TObject* Sender);
    void CheckBox7Click(TObject* Sender);
    void CheckBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox3MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox4MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox6MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox6MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox5MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

private:
    // Which of a box's two mouse events runs: in all-items mode they differ in what they
    // report and, for "None", in the marks they clear.
    enum class TBoxEvent {
        Press,
        Release,
    };

    TCheckBox* AttributeBox(TAttributeChoice choice) const;
    void DescribeAttributeBoxes();
    void ClearAttributeBoxes();
    std::string CurrentName() const;
    void WriteCurrentItem(int word);
    void WriteEveryItem(int word, TBoxEvent event, const std::function<void()>& afterEachWrite);
    void ValueBoxMouse(TCheckBox* box, int word, TBoxEvent event);
    void NoneBoxMouse(TBoxEvent event);
};

extern TForm1* Form1;
