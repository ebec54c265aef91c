#pragma once

class QWidget;

// What every native control of the Qt back end is beside its interface: the owner of the
// widget that shows it, so that a child finds the widget to be placed in.
class QtWidgetHolder {
public:
    virtual ~QtWidgetHolder() = default;

    virtual QWidget* Widget() const = 0;
    // The widget the children are placed in.
    virtual QWidget* ClientWidget() const { return Widget(); }
};
