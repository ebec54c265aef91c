#pragma once

#include <QLabel>

#include <functional>

// The Qt label behind TLabel: a click is a left press and release over it, and the second
// press of a double-click starts none. With ShowAccelChar on, "&" in the text is taken as
// the VCL's labels take it: "&&" shows one "&" and a single "&" underlines the letter
// after it.
class LabelWidget : public QLabel {
    Q_OBJECT

public:
    explicit LabelWidget(QWidget* parent = nullptr);

    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool show);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::function<void()> OnClick;
    // Whether a click does anything; the label offers an assistive tool a press only then.
    std::function<bool()> Clickable;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_clickStarted { false };
    bool m_showAccelChar { false };
};
