#pragma once

#include <string>

// The system's modal message box for an error: an error icon, the text as plain text,
// one OK button, centred on the screen the user was working on. Show returns when the
// user has closed it.
class NativeMessageBox {
public:
    virtual ~NativeMessageBox() = default;

    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};
