#pragma once

#include "platform/vcl/values/Events.h"

#include <functional>
#include <string>

class TControl;
class TForm;
class TListBox;

// What a user does to the program's controls, as the back end under test receives it. The
// seam tests act through it and read only the components and the native interfaces, so
// that every back end is held to the same tests by a user of its own: FakeUser for the
// back end made for the tests, one that sends the toolkit's input for a real one.
class SeamUser {
public:
    virtual ~SeamUser() = default;

    // Shows the form and waits until it is active.
    virtual void ShowForm(TForm& form) = 0;
    // A mouse button goes down or up at a point in the control's own coordinates.
    virtual void Press(TControl& control, TMouseButton button, int x, int y) = 0;
    virtual void Release(TControl& control, TMouseButton button, int x, int y) = 0;
    // The space bar on the control, which has the focus.
    virtual void PressSpace(TControl& control) = 0;
    // A left click on an item of the list, with Shift or Ctrl as given.
    virtual void ClickItem(TListBox& list, int index, TShiftState shift = {}) = 0;
    // The down arrow key on the list.
    virtual void PressDown(TListBox& list) = 0;
    // The keys of the text (ASCII), one for each character and with Shift for a capital,
    // typed in quick succession on the control, which gets the focus first.
    virtual void Type(TControl& control, const std::string& text) = 0;
    // The mouse wheel turned towards the user by whole rows of the list.
    virtual void ScrollDown(TListBox& list, int rows) = 0;
    // Enter or Escape on the form's window, with Ctrl held or not, where no control takes it.
    virtual void PressEnter(TForm& form, bool withCtrl = false) = 0;
    virtual void PressEscape(TForm& form) = 0;
    // The close box of the form's window frame.
    virtual void CloseWindow(TForm& form) = 0;
    // Runs the steps once the message loop of Application->Run is running.
    virtual void WhileRunning(std::function<void()> steps) = 0;
};

// The user of the back end that the test program links.
SeamUser& User();
