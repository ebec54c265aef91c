#pragma once

#include "platform/vcl/controls/TBevel.h"

#include <QFrame>

// Paints a TBevel in place of a frame of Qt's own: one-pixel lines in the palette's Dark
// (button shadow) and Light (button highlight) colours.
class BevelWidget : public QFrame {
    Q_OBJECT

public:
    BevelWidget();

    void SetLook(TBevelShape shape, TBevelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape m_shape { bsBox };
    TBevelStyle m_style { bsLowered };
};
