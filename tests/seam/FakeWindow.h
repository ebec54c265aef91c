#pragma once

#include "platform/vcl/native/NativeWindow.h"
#include "tests/seam/FakeControl.h"

#include <algorithm>
#include <string>

// A window with a frame of 4 pixels on each side and a title bar of 20 that shows at once
// what it is told.
class FakeWindow : public FakeControl<NativeWindow> {
public:
    static constexpr int Border = 4;
    static constexpr int TitleBar = 20;

    FakeWindow() { tabStop = false; }

    void SetTitle(const std::string& newTitle) override { title = newTitle; }
    void SetMenu(NativeMenuItem* newMenu) override { menu = newMenu; }
    int MenuBarHeight() const override { return menu ? 19 : 0; }
    void SetFrame(const NativeFrame& newFrame) override { frame = newFrame; }
    void SetSecondary(bool newSecondary) override { secondary = newSecondary; }

    int FrameWidth() const override { return width + 2 * Border; }
    int FrameHeight() const override { return height + 2 * Border + TitleBar; }
    void Move(int newLeft, int newTop) override
    {
        left = newLeft;
        top = newTop;
    }
    void ResizeClient(int newWidth, int newHeight) override
    {
        width = std::max(newWidth, 1);
        height = std::max(newHeight, 1);
    }
    void PlaceFrame(int newLeft, int newTop, int newWidth, int newHeight) override
    {
        Move(newLeft, newTop);
        ResizeClient(newWidth - 2 * Border, newHeight - 2 * Border - TitleBar);
    }
    void FollowActiveWindowsScreen() override { }

    bool Shown() const override { return visible; }
    void ShowInState(TWindowState newState) override
    {
        visible = true;
        state = newState;
    }
    TWindowState State() const override { return state; }
    void Hide() override
    {
        visible = false;
        active = false;
    }
    bool Active() const override { return active; }
    void Activate() override { active = true; }
    void BringToFront() override { active = true; }
    bool HasFocusedControl() const override
    {
        for (FakeControlState* control = focused; control; control = control->parent) {
            if (control == this)
                return true;
        }
        return false;
    }
    void StayMinimized() override { state = wsMinimized; }

    std::string title;
    NativeMenuItem* menu { nullptr };
    NativeFrame frame;
    bool secondary { false };
    bool active { false };
    TWindowState state { wsNormal };
};
