#include "platform/vcl/qt/QtAccess.h"

#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/qt/QtMenuItem.h"
#include "platform/vcl/qt/QtWidgetHolder.h"

QWidget* WidgetOf(const TControl& control)
{
    return dynamic_cast<QtWidgetHolder&>(control.Native()).Widget();
}

QWidget* ClientWidgetOf(const TControl& control)
{
    return dynamic_cast<QtWidgetHolder&>(control.Native()).ClientWidget();
}

QAction* ActionOf(const TMenuItem& item)
{
    return static_cast<QtMenuItem&>(item.Native()).Action();
}

QMenu* MenuOf(const TMenuItem& item)
{
    return static_cast<QtMenuItem&>(item.Native()).SubMenu();
}
