#pragma once

#include <QProxyStyle>

// The look of Windows' list box over the application's style: the focus rectangle
// of the current item is a dotted outline, drawn only while the list has the keyboard
// focus, rather than a box of the highlight colour that looks like a selection.
class ListBoxStyle : public QProxyStyle {
    Q_OBJECT

public:
    ListBoxStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

private:
    // Owned by this style as its child.
    QStyle* m_focusRectStyle { nullptr };
};
