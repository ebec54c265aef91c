#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "tests/seam/FakeApplication.h"
#include "tests/seam/FakeCheckBox.h"
#include "tests/seam/FakeListBox.h"
#include "tests/seam/FakeWindow.h"
#include "tests/seam/SeamUser.h"

namespace {

// The user of the fake back end: each action goes straight to the fake native object.
class FakeUser : public SeamUser {
public:
    void ShowForm(TForm& form) override { form.Show(); }
    void Press(TControl& control, TMouseButton button, int x, int y) override { Box(control).UserPress(button, {}, x, y); }
    void Release(TControl& control, TMouseButton button, int x, int y) override { Box(control).UserRelease(button, {}, x, y); }
    void PressSpace(TControl& control) override { Box(control).UserSpace(); }
    void ClickItem(TListBox& list, int index, TShiftState shift) override { List(list).UserClickItem(index, shift); }
    void PressDown(TListBox& list) override { List(list).UserArrow(1); }
    void Type(TControl& control, const std::string& text) override
    {
        auto& list = dynamic_cast<FakeListBox&>(control.Native());
        list.SetFocus();
        for (char key : text)
            list.UserType(std::string(1, key));
    }
    void ScrollDown(TListBox& list, int rows) override { List(list).UserScroll(rows); }
    void PressEnter(TForm& form, bool withCtrl) override { Key(form, NativeKey::Enter, withCtrl); }
    void PressEscape(TForm& form) override { Key(form, NativeKey::Escape, false); }
    void CloseWindow(TForm& form) override
    {
        if (Window(form).OnCloseRequest)
            Window(form).OnCloseRequest();
    }
    void WhileRunning(std::function<void()> steps) override { FakeApplication::whileRunning.push_back(std::move(steps)); }

private:
    static FakeCheckBox& Box(TControl& control) { return dynamic_cast<FakeCheckBox&>(control.Native()); }
    static FakeListBox& List(TListBox& list) { return dynamic_cast<FakeListBox&>(list.Native()); }
    static FakeWindow& Window(TForm& form) { return dynamic_cast<FakeWindow&>(form.Native()); }
    static void Key(TForm& form, NativeKey key, bool modified)
    {
        if (Window(form).OnKey)
            Window(form).OnKey(key, modified);
    }
};

}

SeamUser& User()
{
    static FakeUser user;
    return user;
}
