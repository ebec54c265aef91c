#include "platform/vcl/qt/LabelAccessible.h"

#include "platform/vcl/qt/AccelText.h"
#include "platform/vcl/qt/LabelWidget.h"
#include "platform/vcl/qt/PostLeftClick.h"

LabelAccessible::LabelAccessible(LabelWidget* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

LabelWidget* LabelAccessible::Label() const
{
    return static_cast<LabelWidget*>(widget());
}

QString LabelAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && Label()->accessibleName().isEmpty())
        return Label()->ShowAccelChar() ? WithoutAccelMarks(Label()->text()) : Label()->text();
    return QAccessibleWidget::text(kind);
}

QStringList LabelAccessible::actionNames() const
{
    if (!Label()->Clickable || !Label()->Clickable())
        return QAccessibleWidget::actionNames();
    return QStringList { pressAction() } + QAccessibleWidget::actionNames();
}

void LabelAccessible::doAction(const QString& action)
{
    if (action == pressAction() && Label()->Clickable && Label()->Clickable()) {
        PostLeftClick(*Label());
        return;
    }
    QAccessibleWidget::doAction(action);
}
