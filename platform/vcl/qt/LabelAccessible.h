#pragma once

#include <QAccessibleWidget>

class LabelWidget;

// What an assistive tool sees of a label: its text as it reads and, for a label that does
// something when clicked ("Refresh list"), a press action that is a left click over it, so
// that it can be used without the mouse. Other labels offer no action.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    LabelWidget* Label() const;
};
