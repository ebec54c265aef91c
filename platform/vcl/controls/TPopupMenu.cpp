#include "platform/vcl/controls/TPopupMenu.h"

#include "platform/vcl/controls/TMenuItem.h"

#include <QMenu>

void TPopupMenu::Popup(int x, int y)
{
    Items()->SubMenu()->popup(QPoint(x, y));
}
