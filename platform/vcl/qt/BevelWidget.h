#pragma once

#include <QFrame>

// Paints a bevel's box in place of a frame of Qt's own: one-pixel lines in the palette's
// Dark (button shadow) and Light (button highlight) colours, the shadow on the top and
// left edges of a lowered box and on the bottom and right edges of a raised one.
class BevelWidget : public QFrame {
    Q_OBJECT

public:
    BevelWidget();

    void SetRaised(bool raised);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_raised { false };
};
