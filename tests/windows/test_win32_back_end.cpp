#include "platform/vcl/native/NativeApplication.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeCheckBox.h"
#include "platform/vcl/native/NativeGroupBox.h"
#include "platform/vcl/native/NativeLabel.h"
#include "platform/vcl/native/NativeListBox.h"
#include "platform/vcl/native/NativeMenuItem.h"
#include "platform/vcl/native/NativeWindow.h"
#include "platform/vcl/windows/Win32Api.h"
#include "platform/vcl/windows/Win32Object.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class Win32BackEndTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = { name, nullptr };
        s_application = NativeBackEnd::Get().MakeApplication(argc, argv).release();
    }

    void SetUp() override
    {
        m_window = NativeBackEnd::Get().MakeWindow();
        m_window->SetBounds(100, 100, 400, 300);
    }

    static HWND HandleOf(NativeControl& control) { return dynamic_cast<Win32Object&>(control).Handle(); }

    // Delivers what is queued, as the message loop would.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    static NativeApplication* s_application;
    std::unique_ptr<NativeWindow> m_window;
};

NativeApplication* Win32BackEndTest::s_application = nullptr;

}

TEST_F(Win32BackEndTest, TheWindowsClientAreaIsTheBoundsItWasGiven)
{
    EXPECT_EQ(m_window->Width(), 400);
    EXPECT_EQ(m_window->Height(), 300);
    EXPECT_EQ(m_window->Left(), 100);
    EXPECT_GT(m_window->FrameWidth(), 400);
    auto menu = NativeBackEnd::Get().MakeMainMenu();
    auto about = NativeBackEnd::Get().MakeMenuItem();
    about->SetCaption("&About", false);
    menu->Add(*about);
    m_window->SetMenu(menu.get());
    EXPECT_GT(m_window->MenuBarHeight(), 0);
    EXPECT_EQ(m_window->Width(), 400);
    EXPECT_EQ(m_window->Height(), 300);
    m_window->SetMenu(nullptr);
}

TEST_F(Win32BackEndTest, AListSwitchedToExtendedSelectionKeepsItsItemsCaretAndTopItem)
{
    auto list = NativeBackEnd::Get().MakeListBox();
    list->SetParent(m_window.get());
    list->SetBounds(8, 8, 177, 100);
    list->SetVisible(true);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(list->InsertItem(list->Count(), "name " + std::to_string(i)));
    list->SetItemIndex(30);
    int top = list->TopIndex();
    EXPECT_GT(top, 0);
    int selections = 0;
    list->OnUserSelect = [&] { ++selections; };

    list->SetMultiSelect(true);
    EXPECT_TRUE(list->MultiSelect());
    EXPECT_EQ(list->Count(), 50);
    EXPECT_EQ(list->Item(49), "name 49");
    EXPECT_EQ(list->ItemIndex(), 30);
    EXPECT_FALSE(list->Selected(30));
    EXPECT_EQ(list->TopIndex(), top);
    list->SelectAll();
    EXPECT_TRUE(list->Selected(0));
    EXPECT_TRUE(list->Selected(49));
    EXPECT_EQ(list->ItemIndex(), 30);

    list->SetMultiSelect(false);
    EXPECT_EQ(list->ItemIndex(), 30);
    EXPECT_TRUE(list->Selected(30));
    EXPECT_FALSE(list->Selected(0));
    Pump();
    EXPECT_EQ(selections, 0);
}

TEST_F(Win32BackEndTest, TypedCharactersGoToOnTypedInsteadOfTheSystemsSearch)
{
    auto list = NativeBackEnd::Get().MakeListBox();
    list->SetParent(m_window.get());
    list->SetBounds(8, 8, 177, 100);
    for (const char* name : { "alpha", "beta", "Bravo", "b2" })
        list->InsertItem(list->Count(), name);
    list->SetItemIndex(0);
    int selections = 0;
    list->OnUserSelect = [&] { ++selections; };
    std::vector<std::string> typed;
    bool taken = true;
    list->OnTyped = [&](const std::string& text) {
        typed.push_back(text);
        return taken;
    };
    HWND handle = HandleOf(*list);
    // The system's own search would move to "beta" on the b.
    for (WPARAM character : { WPARAM('b'), WPARAM('R'), WPARAM(0xE9), WPARAM(0x7F), WPARAM('\b'), WPARAM(' ') })
        SendMessageA(handle, WM_CHAR, character, 1);
    EXPECT_EQ(typed, (std::vector<std::string> { "b", "R", "\xe9" }));
    EXPECT_EQ(list->ItemIndex(), 0);

    // The space is offered as its key goes down; the system has one not taken, and
    // selects the caret's item in extended selection.
    list->SetMultiSelect(true);
    handle = HandleOf(*list);
    SendMessageA(handle, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(typed.back(), " ");
    EXPECT_FALSE(list->Selected(0));
    taken = false;
    SendMessageA(handle, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(list->Selected(0));
    Pump();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(typed.size(), 5u);
}

TEST_F(Win32BackEndTest, ACheckBoxClickIsPressFlipAndClickThenRelease)
{
    auto group = NativeBackEnd::Get().MakeGroupBox();
    group->SetParent(m_window.get());
    group->SetBounds(10, 10, 200, 100);
    auto box = NativeBackEnd::Get().MakeCheckBox();
    box->SetParent(group.get());
    box->SetBounds(16, 20, 97, 17);
    std::vector<std::string> events;
    box->OnMouseDown = [&](TMouseButton button, TShiftState, int, int) {
        events.push_back(std::string("down ") + (box->Checked() ? "checked" : "clear") + (button == mbLeft ? " left" : " right"));
        return true;
    };
    box->OnClick = [&] { events.push_back(std::string("click ") + (box->Checked() ? "checked" : "clear")); };
    box->OnMouseUp = [&](TMouseButton, TShiftState, int, int) {
        events.push_back("up");
        return true;
    };
    HWND handle = HandleOf(*box);
    LPARAM inside = MAKELPARAM(5, 5);
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageA(handle, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(events, (std::vector<std::string> { "down clear left", "click checked", "up" }));
    EXPECT_TRUE(box->Checked());

    events.clear();
    SendMessageA(handle, WM_RBUTTONDOWN, MK_RBUTTON, inside);
    SendMessageA(handle, WM_RBUTTONUP, 0, inside);
    EXPECT_EQ(events, (std::vector<std::string> { "down checked right", "up" }));

    // A press that OnMouseDown refuses ends there: no flip, no click, no release.
    events.clear();
    box->OnMouseDown = [&](TMouseButton, TShiftState, int, int) {
        events.push_back("refused");
        return false;
    };
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageA(handle, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(events, (std::vector<std::string> { "refused" }));
    EXPECT_TRUE(box->Checked());

    events.clear();
    box->SetChecked(false);
    EXPECT_TRUE(events.empty());
}
