#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// What an assistive tool sees of a check box: its caption, its mark, and the whole
// rectangle of the control as its extents (Qt's own view of a check box reports only the
// indicator and the text). Its press and toggle actions are a left click, as the
// Windows' check box takes an assistive tool's default action: the press event, the flip
// with the click event, and the release event all run.
class CheckBoxAccessible : public QAccessibleWidget {
public:
    explicit CheckBoxAccessible(QAbstractButton* box);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QAbstractButton* Box() const;
};
