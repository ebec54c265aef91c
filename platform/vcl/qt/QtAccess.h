#pragma once

class QAction;
class QMenu;
class QWidget;
class TControl;
class TMenuItem;

// The Qt objects that show a component, for the tests and benchmarks that drive the Qt back
// end itself; the program never needs them.
QWidget* WidgetOf(const TControl& control);
// The widget the control's children are placed in: a form's client area, or the widget itself.
QWidget* ClientWidgetOf(const TControl& control);
QAction* ActionOf(const TMenuItem& item);
// The menu of the items the item holds, made if it has none yet.
QMenu* MenuOf(const TMenuItem& item);
