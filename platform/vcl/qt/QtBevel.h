#pragma once

#include "platform/vcl/native/NativeBevel.h"
#include "platform/vcl/qt/BevelWidget.h"
#include "platform/vcl/qt/QtControl.h"

// The Qt back end's bevel, painted by BevelWidget.
class QtBevel : public QtControl<NativeBevel, BevelWidget> {
public:
    QtBevel()
        : QtControl(new BevelWidget)
    {
    }

    void SetRaised(bool raised) override { m_widget->SetRaised(raised); }
};
