#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "tests/seam/FakeCheckBox.h"
#include "tests/seam/FakeListBox.h"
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
    void ScrollDown(TListBox& list, int rows) override { List(list).UserScroll(rows); }

private:
    static FakeCheckBox& Box(TControl& control) { return dynamic_cast<FakeCheckBox&>(control.Native()); }
    static FakeListBox& List(TListBox& list) { return dynamic_cast<FakeListBox&>(list.Native()); }
};

}

SeamUser& User()
{
    static FakeUser user;
    return user;
}
