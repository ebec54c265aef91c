#include "platform/vcl/controls/TMainMenu.h"

#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeMenuItem.h"

TMainMenu::TMainMenu(TComponent* owner)
    : TMenu(owner, NativeBackEnd::Get().MakeMainMenu())
{
}
