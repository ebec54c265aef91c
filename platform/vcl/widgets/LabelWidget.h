#pragma once

#include <QLabel>

#include <functional>

// The Qt label behind TLabel: a click is a left press and release over it, and the second
// press of a double-click starts none.
class LabelWidget : public QLabel {
    Q_OBJECT

public:
    explicit LabelWidget(QWidget* parent = nullptr);

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_clickStarted { false };
};
