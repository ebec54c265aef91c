#include "platform/rtl/EOutOfResources.h"
#include "platform/rtl/EStringListError.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/native/NativeListBox.h"
#include "tests/seam/SeamUser.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A shown form with a list of ten visible rows of 13 pixels that counts its OnClick.
class SeamListBox : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBounds(100, 100, 300, 260);
        NewList();
        User().ShowForm(*m_form);
    }

    // Puts a new list in the place of the old one: a list that nobody has typed on yet.
    void NewList()
    {
        delete list;
        clicks = 0;
        list = new TListBox(m_form.get());
        list->SetParent(m_form.get());
        list->SetBounds(8, 8, 200, 134);
        list->SetItemHeight(13);
        list->OnClick = [this](TObject*) { ++clicks; };
    }

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            list->Items().Add("name" + std::to_string(i));
    }

    void Fill(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            list->Items().Add(name);
    }

    // Types the keys; each "|" is a pause longer than the back end's input interval.
    void TypeWithPauses(const std::string& typed)
    {
        const int interval = dynamic_cast<NativeListBox&>(list->Native()).InputInterval();
        std::size_t from = 0;
        for (std::size_t pause = typed.find('|'); pause != std::string::npos; pause = typed.find('|', from)) {
            User().Type(*list, typed.substr(from, pause - from));
            std::this_thread::sleep_for(std::chrono::milliseconds(interval + 100));
            from = pause + 1;
        }
        User().Type(*list, typed.substr(from));
    }

    std::vector<int> SelectedItems() const
    {
        std::vector<int> items;
        for (int i = 0; i < list->Items().Count(); ++i) {
            if (list->Selected(i))
                items.push_back(i);
        }
        return items;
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

TEST_F(SeamListBox, TypingSelectsTheFirstItemFromTheTopThatBeginsWithTheWord)
{
    struct Case {
        bool multiSelect;
        int selectedBefore;
        // The keys typed; "|" is a pause longer than the input interval.
        std::string typed;
        int expectedIndex;
        // One for each key that changed the selection.
        int expectedClicks;
    };
    // The system's own list would search from the item after the selected one, and take
    // "apple" from "gamma".
    const std::vector<Case> cases {
        { false, 2, "a", 0, 1 },
        { true, 2, "A", 0, 1 },
        { false, 0, "ap", 3, 1 },
        { false, 0, "apr", 4, 2 },
        { false, 2, "AP", 3, 2 },
        { false, 1, "x", 1, 0 },
        { false, 2, "ba", 1, 1 },
        { false, 2, "b|a", 0, 2 },
        { false, 0, "my f", 6, 2 },
        { false, 1, " g", 2, 1 },
        { false, -1, "z", -1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (c.multiSelect ? " in extended mode" : ""));
        NewList();
        Fill({ "alpha", "beta", "gamma", "apple", "Apricot", "my-file", "my file" });
        list->SetMultiSelect(c.multiSelect);
        list->SetItemIndex(c.selectedBefore);
        if (c.multiSelect)
            list->SelectAll();
        TypeWithPauses(c.typed);
        EXPECT_EQ(list->ItemIndex(), c.expectedIndex);
        EXPECT_EQ(clicks, c.expectedClicks);
        if (c.expectedIndex >= 0)
            EXPECT_EQ(SelectedItems(), std::vector<int> { c.expectedIndex });
        else
            EXPECT_EQ(SelectedItems(), std::vector<int> {});
    }
}

TEST_F(SeamListBox, TheHandlersOwnChangesAndChangesFromCodeRaiseNoClick)
{
    Fill({ "alpha", "beta", "gamma" });
    // As the main form does: a change of the user's leaves extended mode.
    list->OnClick = [this](TObject*) {
        ++clicks;
        list->SetMultiSelect(false);
    };
    list->SetMultiSelect(true);
    list->SelectAll();
    User().Type(*list, "ga");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(SelectedItems(), std::vector<int> { 2 });

    list->SetItemIndex(0);
    list->Items().Insert(0, "first");
    list->SetMultiSelect(true);
    list->SelectAll();
    EXPECT_EQ(clicks, 1);
}
