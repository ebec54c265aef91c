#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TForm.h"
#include "tests/seam/SeamUser.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form with an OK and a Cancel button whose clicks are written to a log.
class TButtonsForm : public TForm {
public:
    explicit TButtonsForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(100, 100, 300, 200);
        for (TBitBtnKind kind : { bkOK, bkCancel }) {
            auto* button = new TBitBtn(this);
            button->SetParent(this);
            button->SetBounds(kind == bkOK ? 20 : 120, 150, 75, 25);
            button->SetKind(kind);
            button->OnClick = [this, button](TObject*) { log.push_back(button->Caption()); };
            (kind == bkOK ? ok : cancel) = button;
        }
    }

    TBitBtn* ok { nullptr };
    TBitBtn* cancel { nullptr };
    std::vector<std::string> log;
};

class SeamForm : public testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

}

TEST_F(SeamForm, EnterAndEscapeClickTheDefaultAndTheCancelButton)
{
    TButtonsForm form(nullptr);
    User().ShowForm(form);
    User().PressEnter(form);
    EXPECT_EQ(form.ModalResult(), mrOk);
    User().PressEscape(form);
    EXPECT_EQ(form.ModalResult(), mrCancel);
    User().PressEnter(form, true);
    EXPECT_EQ(form.log, (std::vector<std::string> { "OK", "Cancel" }));

    // A button that cannot be clicked is no default.
    form.ok->SetEnabled(false);
    form.cancel->Hide();
    User().PressEnter(form);
    User().PressEscape(form);
    EXPECT_EQ(form.log.size(), 2u);
}

TEST_F(SeamForm, TheCloseBoxHidesAFormAndEndsRunOnTheMainForm)
{
    TButtonsForm* main = nullptr;
    TButtonsForm* other = nullptr;
    TestApplication().CreateForm(main);
    TestApplication().CreateForm(other);
    ASSERT_EQ(TestApplication().MainForm(), main);

    bool shownAtRun = false;
    bool otherHiddenByItsCloseBox = false;
    User().WhileRunning([&] {
        shownAtRun = main->Visible() && !other->Visible();
        other->Show();
        User().CloseWindow(*other);
        otherHiddenByItsCloseBox = !other->Visible() && !TestApplication().Terminated();
        User().CloseWindow(*main);
    });
    EXPECT_EQ(TestApplication().Run(), 0);
    EXPECT_TRUE(shownAtRun);
    EXPECT_TRUE(otherHiddenByItsCloseBox);
    EXPECT_EQ(TestApplication().MainForm(), nullptr);
    EXPECT_EQ(TestApplication().ComponentCount(), 0);
}
