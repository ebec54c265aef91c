#pragma once

#include "platform/vcl/native/NativeButton.h"
#include "platform/vcl/qt/QtControl.h"

#include <QPushButton>

// The Qt back end's push button, a QPushButton with the glyph as its icon.
class QtButton : public QtControl<NativeButton, QPushButton> {
public:
    QtButton();

    void SetCaption(const std::string& caption) override { m_widget->setText(ToQString(caption)); }
    void SetGlyph(const std::string& path, const std::string& disabledPath) override;
};
