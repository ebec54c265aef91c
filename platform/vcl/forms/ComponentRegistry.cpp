#include "platform/vcl/forms/ComponentRegistry.h"

#include "platform/vcl/controls/TBevel.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"

#include <map>

namespace {

template <class T>
ComponentRegistry::Factory FactoryOf()
{
    return [](TComponent* owner) -> TComponent* { return new T(owner); };
}

const std::map<std::string, ComponentRegistry::Factory>& Classes()
{
    static const std::map<std::string, ComponentRegistry::Factory> classes {
        { "TBevel", FactoryOf<TBevel>() },
        { "TBitBtn", FactoryOf<TBitBtn>() },
        { "TCheckBox", FactoryOf<TCheckBox>() },
        { "TGroupBox", FactoryOf<TGroupBox>() },
        { "TLabel", FactoryOf<TLabel>() },
        { "TListBox", FactoryOf<TListBox>() },
        { "TMainMenu", FactoryOf<TMainMenu>() },
        { "TMenuItem", FactoryOf<TMenuItem>() },
        { "TPopupMenu", FactoryOf<TPopupMenu>() },
    };
    return classes;
}

}

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& className)
{
    auto found = Classes().find(className);
    return found == Classes().end() ? nullptr : &found->second;
}
