#include "platform/vcl/qt/QtListBox.h"

#include "platform/vcl/qt/ItemHeightDelegate.h"
#include "platform/vcl/qt/ListBoxStyle.h"

#include <QApplication>
#include <QFrame>

QtListBox::QtListBox()
    : QtControl(new ListBoxWidget)
    , m_delegate(new ItemHeightDelegate(m_widget))
{
    m_widget->setItemDelegate(m_delegate);
    // Windows' client edge: two pixels of 3D border, sunken.
    m_widget->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    auto* style = new ListBoxStyle;
    style->setParent(m_widget);
    m_widget->setStyle(style);
    m_widget->OnUserSelect = [this] {
        if (OnUserSelect)
            OnUserSelect();
    };
    m_widget->OnTyped = [this](const std::string& text) { return OnTyped && OnTyped(text); };
    m_widget->OnContextMenu = [this](const QPoint& position) {
        if (OnContextMenu)
            OnContextMenu(position.x(), position.y());
    };
}

int QtListBox::TopIndex() const
{
    QModelIndex top = m_widget->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int QtListBox::ItemHeight() const
{
    return m_delegate->Height(m_widget->font());
}

void QtListBox::SetItemHeight(int height)
{
    m_delegate->SetHeight(height);
    m_widget->doItemsLayout();
}

int QtListBox::InputInterval() const
{
    return QApplication::keyboardInputInterval();
}

void QtListBox::SetColor(TColor color, bool)
{
    SetBackgroundColor(*m_widget, QPalette::Base, ToQColor(color));
}
