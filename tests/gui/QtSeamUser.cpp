#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/QtAccess.h"
#include "tests/seam/SeamUser.h"

#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>

namespace {

Qt::MouseButton QtButton(TMouseButton button)
{
    switch (button) {
    case mbLeft:
        return Qt::LeftButton;
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        break;
    }
    return Qt::MiddleButton;
}

// The user of the Qt back end: the seam tests' actions as Qt's test input, sent to the
// widget that shows each component.
class QtSeamUser : public SeamUser {
public:
    void ShowForm(TForm& form) override
    {
        form.Show();
        if (!QTest::qWaitForWindowActive(WidgetOf(form)))
            ADD_FAILURE() << "the form never became active";
    }

    void Press(TControl& control, TMouseButton button, int x, int y) override
    {
        QTest::mousePress(WidgetOf(control), QtButton(button), {}, QPoint(x, y));
    }

    void Release(TControl& control, TMouseButton button, int x, int y) override
    {
        QTest::mouseRelease(WidgetOf(control), QtButton(button), {}, QPoint(x, y));
    }

    void PressSpace(TControl& control) override { QTest::keyClick(WidgetOf(control), Qt::Key_Space); }

    void ClickItem(TListBox& list, int index, TShiftState shift) override
    {
        ListBoxWidget* view = View(list);
        Qt::KeyboardModifiers modifiers;
        if (shift.Contains(ssShift))
            modifiers |= Qt::ShiftModifier;
        if (shift.Contains(ssCtrl))
            modifiers |= Qt::ControlModifier;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(view->IndexOf(index)).center());
    }

    void PressDown(TListBox& list) override { QTest::keyClick(View(list), Qt::Key_Down); }

    void Type(TControl& control, const std::string& text) override
    {
        // Through the window, as the window system delivers keys: to the focus widget, with
        // the application's modifier state following the keys.
        QWidget* widget = WidgetOf(control);
        widget->setFocus();
        QWindow* window = widget->window()->windowHandle();
        for (char key : text)
            QTest::keyClick(window, key, std::isupper(static_cast<unsigned char>(key)) ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void ScrollDown(TListBox& list, int rows) override
    {
        for (int i = 0; i < rows; ++i)
            View(list)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }

    void PressEnter(TForm& form, bool withCtrl) override
    {
        QTest::keyClick(WidgetOf(form), Qt::Key_Return, withCtrl ? Qt::ControlModifier : Qt::NoModifier);
    }

    void PressEscape(TForm& form) override { QTest::keyClick(WidgetOf(form), Qt::Key_Escape); }
    void CloseWindow(TForm& form) override { WidgetOf(form)->close(); }
    void WhileRunning(std::function<void()> steps) override { QTimer::singleShot(0, std::move(steps)); }

private:
    static ListBoxWidget* View(TListBox& list) { return static_cast<ListBoxWidget*>(WidgetOf(list)); }
};

}

SeamUser& User()
{
    static QtSeamUser user;
    return user;
}
