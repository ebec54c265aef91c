#include "platform/vcl/qt/QtMenuItem.h"

#include "platform/vcl/qt/QtConversions.h"

#include <QAction>
#include <QMenu>

QtMenuItem::QtMenuItem()
    : m_action(new QAction)
{
    QObject::connect(m_action, &QAction::triggered, m_action, [this] {
        if (OnClick)
            OnClick();
    });
}

QtMenuItem::~QtMenuItem()
{
    delete m_subMenu;
    delete m_action;
}

void QtMenuItem::SetCaption(const std::string& caption, bool separator)
{
    m_action->setSeparator(separator);
    m_action->setText(ToQString(caption));
}

void QtMenuItem::SetEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void QtMenuItem::SetVisible(bool visible)
{
    m_action->setVisible(visible);
}

void QtMenuItem::Add(NativeMenuItem& item)
{
    SubMenu()->addAction(static_cast<QtMenuItem&>(item).m_action);
}

void QtMenuItem::Remove(NativeMenuItem& item)
{
    if (m_subMenu)
        m_subMenu->removeAction(static_cast<QtMenuItem&>(item).m_action);
}

void QtMenuItem::Popup(int x, int y)
{
    SubMenu()->popup(QPoint(x, y));
}

QMenu* QtMenuItem::SubMenu()
{
    if (!m_subMenu) {
        m_subMenu = new QMenu;
        m_action->setMenu(m_subMenu);
    }
    return m_subMenu;
}
