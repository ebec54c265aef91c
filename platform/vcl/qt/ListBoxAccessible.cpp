#include "platform/vcl/qt/ListBoxAccessible.h"

#include <QAbstractItemView>

ListBoxAccessible::ListBoxAccessible(QAccessibleInterface* qtView)
    : m_qtView(qtView)
    , m_qtViewId(QAccessible::uniqueId(qtView))
{
}

ListBoxAccessible::~ListBoxAccessible()
{
    // Through its id: the cache may have deleted Qt's view already, when it empties itself
    // at the end of the program.
    if (QAccessible::accessibleInterface(m_qtViewId))
        QAccessible::deleteAccessibleInterface(m_qtViewId);
}

bool ListBoxAccessible::isValid() const
{
    return m_qtView->isValid();
}

QObject* ListBoxAccessible::object() const
{
    return m_qtView->object();
}

QWindow* ListBoxAccessible::window() const
{
    return m_qtView->window();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ListBoxAccessible::relations(QAccessible::Relation match) const
{
    return m_qtView->relations(match);
}

QAccessibleInterface* ListBoxAccessible::focusChild() const
{
    return m_qtView->focusChild();
}

QAccessibleInterface* ListBoxAccessible::childAt(int x, int y) const
{
    return m_qtView->childAt(x, y);
}

QAccessibleInterface* ListBoxAccessible::parent() const
{
    return m_qtView->parent();
}

QAccessibleInterface* ListBoxAccessible::child(int index) const
{
    return m_qtView->child(index);
}

int ListBoxAccessible::childCount() const
{
    return m_qtView->childCount();
}

int ListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_qtView->indexOfChild(child);
}

QString ListBoxAccessible::text(QAccessible::Text kind) const
{
    return m_qtView->text(kind);
}

void ListBoxAccessible::setText(QAccessible::Text kind, const QString& text)
{
    m_qtView->setText(kind, text);
}

QRect ListBoxAccessible::rect() const
{
    return m_qtView->rect();
}

QAccessible::Role ListBoxAccessible::role() const
{
    return m_qtView->role();
}

QAccessible::State ListBoxAccessible::state() const
{
    QAccessible::State state = m_qtView->state();
    const auto* list = qobject_cast<const QAbstractItemView*>(object());
    const bool extended = list && list->selectionMode() == QAbstractItemView::ExtendedSelection;
    state.multiSelectable = extended;
    state.extSelectable = extended;
    return state;
}

QColor ListBoxAccessible::foregroundColor() const
{
    return m_qtView->foregroundColor();
}

QColor ListBoxAccessible::backgroundColor() const
{
    return m_qtView->backgroundColor();
}

void* ListBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return m_qtView->interface_cast(type);
}
