#include "platform/vcl/controls/TPopupMenu.h"

#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/controls/TMenuItem.h"

#include <QMenu>

void TPopupMenu::Popup(int x, int y)
{
    Items()->SubMenu()->popup(QPoint(x, y));
}

const PropertyList& TPopupMenu::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TMenu::StoredProperties())
                                               .Boolean("AutoPopup", &TPopupMenu::SetAutoPopup);
    return properties;
}
