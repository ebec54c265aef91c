#include "tests/seam/FakeCheckBox.h"

namespace {

TShiftStateItem HeldItem(TMouseButton button)
{
    switch (button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        break;
    }
    return ssMiddle;
}

}

void FakeCheckBox::UserPress(TMouseButton button, TShiftState shift, int x, int y)
{
    m_cancelled.reset();
    if (button == mbLeft) {
        SetFocus();
        m_leftDown = true;
    }
    shift.Include(HeldItem(button));
    if (OnMouseDown && !OnMouseDown(button, shift, x, y)) {
        m_cancelled = button;
        if (button == mbLeft)
            m_leftDown = false;
    }
}

void FakeCheckBox::UserRelease(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_cancelled == button) {
        m_cancelled.reset();
        return;
    }
    if (button == mbLeft) {
        bool click = m_leftDown && Contains(x, y);
        m_leftDown = false;
        if (click) {
            m_checked = !m_checked;
            if (OnClick)
                OnClick();
        }
    }
    if (OnMouseUp)
        OnMouseUp(button, shift, x, y);
}

void FakeCheckBox::UserSpace()
{
    m_checked = !m_checked;
    if (OnClick)
        OnClick();
}
