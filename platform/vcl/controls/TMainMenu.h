#pragma once

#include "platform/vcl/controls/TMenu.h"

// A form's menu bar, shown by the form whose Menu it is.
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
};
