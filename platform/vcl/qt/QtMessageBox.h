#pragma once

#include "platform/vcl/native/NativeMessageBox.h"

// The Qt back end's error box, a QMessageBox.
class QtMessageBox : public NativeMessageBox {
public:
    void ShowError(const std::string& caption, const std::string& text) override;
};
