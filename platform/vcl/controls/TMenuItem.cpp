#include "platform/vcl/controls/TMenuItem.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/controls/TMenu.h"
#include "platform/vcl/qt/QtConversions.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
{
    m_action = new QAction;
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    while (!m_items.empty())
        delete m_items.back();
    if (m_parent)
        m_parent->Remove(this);
    delete m_subMenu;
    delete m_action;
}

void TMenuItem::SetCaption(const std::string& caption)
{
    m_caption = caption;
    m_action->setSeparator(caption == "-");
    m_action->setText(ToQString(caption));
}

void TMenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item)
{
    if (item->m_parent)
        item->m_parent->Remove(item);
    item->m_parent = this;
    m_items.push_back(item);
    SubMenu()->addAction(item->m_action);
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    m_items.erase(found);
    item->m_parent = nullptr;
    m_subMenu->removeAction(item->m_action);
}

const PropertyList& TMenuItem::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TComponent::StoredProperties())
                                               .String("Caption", &TMenuItem::SetCaption)
                                               .Boolean("Enabled", &TMenuItem::SetEnabled)
                                               .Boolean("Visible", &TMenuItem::SetVisible)
                                               .Event("OnClick", &TMenuItem::OnClick);
    return properties;
}

void TMenuItem::SetParentComponent(TComponent& parent)
{
    if (auto* menu = dynamic_cast<TMenu*>(&parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(&parent))
        item->Add(this);
    else
        throw Exception("the menu item " + Name() + " lies outside a menu");
}

void TMenuItem::Click()
{
    if (OnClick)
        GuardedCall([this] { OnClick(this); });
}

QMenu* TMenuItem::SubMenu()
{
    if (!m_subMenu) {
        m_subMenu = new QMenu;
        m_action->setMenu(m_subMenu);
    }
    return m_subMenu;
}
