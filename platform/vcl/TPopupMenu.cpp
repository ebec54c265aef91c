#include "platform/vcl/TPopupMenu.h"

#include "platform/vcl/TMenuItem.h"

#include <QMenu>

void TPopupMenu::Popup(int x, int y)
{
    Items()->SubMenu()->popup(QPoint(x, y));
}
