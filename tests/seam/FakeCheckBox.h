#pragma once

#include "platform/vcl/native/NativeCheckBox.h"
#include "tests/seam/FakeControl.h"

#include <optional>

// A check box that runs the click sequence of NativeCheckBox on the presses and releases
// the tests' user gives it.
class FakeCheckBox : public FakeControl<NativeCheckBox> {
public:
    bool Checked() const override { return m_checked; }
    void SetChecked(bool checked) override { m_checked = checked; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }

    void UserPress(TMouseButton button, TShiftState shift, int x, int y);
    void UserRelease(TMouseButton button, TShiftState shift, int x, int y);
    void UserSpace();

private:
    std::string m_caption;
    bool m_checked { false };
    bool m_leftDown { false };
    // The button whose press was cancelled; its release is swallowed.
    std::optional<TMouseButton> m_cancelled;
};
