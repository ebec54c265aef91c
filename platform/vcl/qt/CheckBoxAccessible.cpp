#include "platform/vcl/qt/CheckBoxAccessible.h"

#include "platform/vcl/qt/AccelText.h"
#include "platform/vcl/qt/PostLeftClick.h"

#include <QAbstractButton>

CheckBoxAccessible::CheckBoxAccessible(QAbstractButton* box)
    : QAccessibleWidget(box, QAccessible::CheckBox)
{
}

QAbstractButton* CheckBoxAccessible::Box() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString CheckBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && Box()->accessibleName().isEmpty())
        return WithoutAccelMarks(Box()->text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State CheckBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Box()->isChecked();
    return state;
}

QStringList CheckBoxAccessible::actionNames() const
{
    return QStringList { pressAction(), toggleAction() } + QAccessibleWidget::actionNames();
}

void CheckBoxAccessible::doAction(const QString& action)
{
    if (action == pressAction() || action == toggleAction()) {
        PostLeftClick(*Box());
        return;
    }
    QAccessibleWidget::doAction(action);
}
