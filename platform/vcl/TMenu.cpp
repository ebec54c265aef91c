#include "platform/vcl/TMenu.h"

#include "platform/vcl/TMenuItem.h"

TMenu::TMenu(TComponent* owner)
    : TComponent(owner)
    , m_items(std::make_unique<TMenuItem>(nullptr))
{
}

TMenu::~TMenu() = default;
