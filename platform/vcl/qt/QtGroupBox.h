#pragma once

#include "platform/vcl/native/NativeGroupBox.h"
#include "platform/vcl/qt/QtControl.h"

#include <QGroupBox>

// The Qt back end's group box, a QGroupBox in a style of its own.
class QtGroupBox : public QtControl<NativeGroupBox, QGroupBox> {
public:
    QtGroupBox();

    void SetCaption(const std::string& caption) override { m_widget->setTitle(ToQString(caption)); }
};
