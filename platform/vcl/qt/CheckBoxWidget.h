#pragma once

#include <QCheckBox>

#include <functional>

// The Qt check box behind TCheckBox, with the VCL's click sequence: a left press takes
// the focus and then raises the press event; a left release over the box flips the mark,
// raises the click event and then the release event; other buttons raise press and release
// only. The space bar flips and raises the click event alone. Setting the mark from code
// raises nothing.
class CheckBoxWidget : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBoxWidget(QWidget* parent = nullptr);

    // Each returns false when the program's handler failed. A press whose handler failed
    // is cancelled: no flip, no click and no release event follow it.
    using MouseHandler = std::function<bool(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
        const QPoint& position, bool doubleClick)>;

    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    std::function<void()> OnClick;

protected:
    bool hitButton(const QPoint& position) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Press(QMouseEvent* event, bool doubleClick);
    void CancelPress(Qt::MouseButton button);
    static bool Raise(const MouseHandler& handler, const QMouseEvent* event, bool doubleClick);

    // The button whose press was cancelled; its release is swallowed.
    Qt::MouseButton m_cancelledButton { Qt::NoButton };
};
