#include "platform/rtl/EOutOfResources.h"
#include "platform/rtl/EStringListError.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "tests/seam/SeamUser.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A shown form with a list of ten visible rows of 13 pixels that counts its OnClick.
class SeamListBox : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBounds(100, 100, 300, 260);
        list = new TListBox(m_form.get());
        list->SetParent(m_form.get());
        list->SetBounds(8, 8, 200, 134);
        list->SetItemHeight(13);
        list->OnClick = [this](TObject*) { ++clicks; };
        User().ShowForm(*m_form);
    }

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            list->Items().Add("name" + std::to_string(i));
    }

    TListBox* list { nullptr };
    int clicks { 0 };

private:
    std::unique_ptr<TForm> m_form;
};

}

TEST_F(SeamListBox, ChangesMadeFromCodeRaiseNoClick)
{
    Fill(30);
    list->SetItemIndex(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    list->Items().Delete(0);
    list->Items().Insert(0, "first");
    list->SetMultiSelect(true);
    list->SetItemIndex(7);
    list->SelectAll();
    list->SetMultiSelect(false);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->Clear();
    Fill(5);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SeamListBox, EveryChangeTheUserMakesRaisesAClick)
{
    Fill(30);
    User().ClickItem(*list, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->Selected(2));
    User().PressDown(*list);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list->ItemIndex(), 3);

    list->SetMultiSelect(true);
    User().ClickItem(*list, 5);
    User().ClickItem(*list, 7, TShiftState { ssCtrl });
    EXPECT_EQ(clicks, 4);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list->Selected(i), i == 5 || i == 7) << i;
    EXPECT_EQ(list->ItemIndex(), 7);
}

TEST_F(SeamListBox, SwitchingTheModeKeepsTheItemsTheScrollAndTheCurrentItem)
{
    Fill(100);
    list->SetItemIndex(50);
    User().ScrollDown(*list, 3);
    const int top = list->TopIndex();
    ASSERT_GT(top, 0);

    list->SetMultiSelect(true);
    EXPECT_TRUE(list->MultiSelect());
    EXPECT_EQ(list->Items().Count(), 100);
    EXPECT_EQ(list->Items().Strings(99), "name99");
    EXPECT_EQ(list->ItemIndex(), 50);
    EXPECT_EQ(list->TopIndex(), top);

    list->SelectAll();
    EXPECT_TRUE(list->Selected(0) && list->Selected(99));
    list->SetMultiSelect(false);
    EXPECT_EQ(list->ItemIndex(), 50);
    EXPECT_TRUE(list->Selected(50));
    EXPECT_FALSE(list->Selected(0));
    EXPECT_EQ(list->TopIndex(), top);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SeamListBox, AnIndexOutsideTheListIsRefused)
{
    Fill(3);
    try {
        list->Selected(3);
        ADD_FAILURE() << "Selected(3) answered";
    } catch (const EStringListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list->Selected(-1), EStringListError);
    for (int index : { -2, 4 }) {
        try {
            list->Items().Insert(index, "x");
            ADD_FAILURE() << "inserted at " << index;
        } catch (const EOutOfResources& error) {
            EXPECT_EQ(error.Message(), "Unable to insert a line");
        }
    }
    EXPECT_EQ(list->Items().Count(), 3);
}
