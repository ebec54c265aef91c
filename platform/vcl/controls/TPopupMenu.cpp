#include "platform/vcl/controls/TPopupMenu.h"

#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativePopupMenu.h"
#include "platform/vcl/values/PropertyList.h"

TPopupMenu::TPopupMenu(TComponent* owner)
    : TMenu(owner, NativeBackEnd::Get().MakePopupMenu())
{
}

void TPopupMenu::Popup(int x, int y)
{
    // The root item's native object was made by MakePopupMenu.
    static_cast<NativePopupMenu&>(Items()->Native()).Popup(x, y);
}

const PropertyList& TPopupMenu::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TMenu::StoredProperties())
                                               .Boolean("AutoPopup", &TPopupMenu::SetAutoPopup);
    return properties;
}
