#include "platform/vcl/controls/TMenu.h"

#include "platform/vcl/controls/TMenuItem.h"

TMenu::TMenu(TComponent* owner)
    : TComponent(owner)
    , m_items(std::make_unique<TMenuItem>(nullptr))
{
}

TMenu::~TMenu() = default;
