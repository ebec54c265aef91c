#pragma once

#include "platform/vcl/native/NativeCheckBox.h"
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "platform/vcl/qt/QtControl.h"

// The Qt back end's check box, shown by CheckBoxWidget, which runs the click sequence.
class QtCheckBox : public QtControl<NativeCheckBox, CheckBoxWidget> {
public:
    QtCheckBox();

    bool Checked() const override { return m_widget->isChecked(); }
    void SetChecked(bool checked) override { m_widget->setChecked(checked); }
    void SetCaption(const std::string& caption) override { m_widget->setText(ToQString(caption)); }
};
