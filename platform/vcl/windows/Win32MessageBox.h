#pragma once

#include "platform/vcl/native/NativeMessageBox.h"

// The system's message box with the error icon and one OK button (MessageBoxA with
// MB_OK | MB_ICONERROR), owned by the active window of the program, which it disables
// while it is up and centres on.
class Win32MessageBox : public NativeMessageBox {
public:
    void ShowError(const std::string& caption, const std::string& text) override;
};
