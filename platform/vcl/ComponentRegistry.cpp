#include "platform/vcl/ComponentRegistry.h"

#include "platform/vcl/TBevel.h"
#include "platform/vcl/TBitBtn.h"
#include "platform/vcl/TCheckBox.h"
#include "platform/vcl/TGroupBox.h"
#include "platform/vcl/TLabel.h"
#include "platform/vcl/TListBox.h"
#include "platform/vcl/TMainMenu.h"
#include "platform/vcl/TMenuItem.h"
#include "platform/vcl/TPopupMenu.h"

#include <map>

namespace {

template<class T>
ComponentRegistry::Factory FactoryOf()
{
    return [](TComponent* owner) -> TComponent* { return new T(owner); };
}

std::map<std::string, ComponentRegistry::Factory>& Classes()
{
    static std::map<std::string, ComponentRegistry::Factory> classes {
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

void ComponentRegistry::Register(const std::string& className, Factory factory)
{
    Classes()[className] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& className)
{
    auto found = Classes().find(className);
    return found == Classes().end() ? nullptr : &found->second;
}
