#include "platform/vcl/qt/AccessibleFactory.h"

#include "platform/vcl/qt/AccessibleEvents.h"
#include "platform/vcl/qt/AtSpiBridge.h"
#include "platform/vcl/qt/BevelWidget.h"
#include "platform/vcl/qt/CheckBoxAccessible.h"
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "platform/vcl/qt/LabelAccessible.h"
#include "platform/vcl/qt/LabelWidget.h"
#include "platform/vcl/qt/ListBoxAccessible.h"
#include "platform/vcl/qt/ListBoxWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Set while Qt's own view of a list is made for the list's view to wrap.
bool makingQtListView = false;

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(CheckBoxWidget::staticMetaObject.className()))
        return new CheckBoxAccessible(static_cast<CheckBoxWidget*>(object));
    // A bevel is a box or a line drawn on its form, not a window of its own.
    if (className == QLatin1StringView(BevelWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<BevelWidget*>(object), QAccessible::Pane);
    if (className == QLatin1StringView(LabelWidget::staticMetaObject.className()))
        return new LabelAccessible(static_cast<LabelWidget*>(object));
    if (className == QLatin1StringView(ListBoxWidget::staticMetaObject.className()) && !makingQtListView) {
        // Asked again from here, Qt passes over this class and makes the view it makes for
        // any list.
        makingQtListView = true;
        QAccessibleInterface* qtView = QAccessible::queryAccessibleInterface(object);
        makingQtListView = false;
        return qtView ? new ListBoxAccessible(qtView) : nullptr;
    }
    return nullptr;
}

}

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        InstallAccessibleEvents();
        AtSpiBridge::Install();
        return true;
    }();
    (void)installed;
}
