#pragma once

#include "platform/vcl/native/NativeWindow.h"
#include "platform/vcl/qt/FormWindow.h"
#include "platform/vcl/qt/QtControl.h"

// The Qt back end's top-level window, a FormWindow whose client widget holds the controls.
class QtWindow : public QtControl<NativeWindow, FormWindow> {
public:
    QtWindow();

    QWidget* ClientWidget() const override { return m_widget->Client(); }

    void SetTitle(const std::string& title) override { m_widget->setWindowTitle(ToQString(title)); }
    void SetMenu(NativeMenuItem* menu) override;
    int MenuBarHeight() const override { return m_widget->MenuBarHeight(); }
    void SetFrame(const NativeFrame& frame) override;
    void SetSecondary(bool secondary) override { m_widget->SetSecondary(secondary); }

    int FrameWidth() const override { return m_widget->frameGeometry().width(); }
    int FrameHeight() const override { return m_widget->frameGeometry().height(); }
    void Move(int left, int top) override { m_widget->move(left, top); }
    void ResizeClient(int width, int height) override;
    void PlaceFrame(int left, int top, int width, int height) override;
    void FollowActiveWindowsScreen() override;

    bool Shown() const override { return m_widget->isVisible(); }
    void ShowInState(TWindowState state) override;
    TWindowState State() const override;
    void Hide() override { m_widget->hide(); }
    bool Active() const override { return m_widget->isActiveWindow(); }
    void Activate() override { m_widget->activateWindow(); }
    void BringToFront() override;
    bool HasFocusedControl() const override { return m_widget->focusWidget() != nullptr; }
    void StayMinimized() override { m_widget->StayMinimized(); }

private:
    void ApplySizeLimits();

    bool m_resizable { true };
};
