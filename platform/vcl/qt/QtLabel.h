#pragma once

#include "platform/vcl/native/NativeLabel.h"
#include "platform/vcl/qt/LabelWidget.h"
#include "platform/vcl/qt/QtControl.h"

// The Qt back end's label: LabelWidget with plain text at its top left.
class QtLabel : public QtControl<NativeLabel, LabelWidget> {
public:
    QtLabel();

    void SetCaption(const std::string& caption) override { m_widget->setText(ToQString(caption)); }
    bool ShowAccelChar() const override { return m_widget->ShowAccelChar(); }
    void SetShowAccelChar(bool show) override { m_widget->SetShowAccelChar(show); }
    void FitToText() override { m_widget->resize(m_widget->sizeHint()); }
};
