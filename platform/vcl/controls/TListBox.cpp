#include "platform/vcl/controls/TListBox.h"

#include "platform/rtl/EStringListError.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/qt/ItemHeightDelegate.h"
#include "platform/vcl/qt/ListBoxStyle.h"
#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/QtConversions.h"

#include <QFrame>

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner)
    , m_list(new ListBoxWidget)
    , m_delegate(new ItemHeightDelegate(m_list))
    , m_items(*m_list)
{
    m_list->setItemDelegate(m_delegate);
    // The platform's client edge: two pixels of 3D border, sunken.
    m_list->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    auto* style = new ListBoxStyle;
    style->setParent(m_list);
    m_list->setStyle(style);
    AttachWidget(m_list);
    SetColor(clWindow);
    m_list->OnUserSelect = [this] {
        if (OnClick)
            GuardedCall([this] { OnClick(this); });
    };
    m_list->OnContextMenu = [this](const QPoint& position) { ShowPopupMenu(position.x(), position.y()); };
}

int TListBox::ItemIndex() const
{
    return m_list->ItemIndex();
}

void TListBox::SetItemIndex(int index)
{
    m_list->SetItemIndex(index);
}

bool TListBox::MultiSelect() const
{
    return m_list->MultiSelect();
}

void TListBox::SetMultiSelect(bool multiSelect)
{
    m_list->SetMultiSelect(multiSelect);
}

int TListBox::ItemHeight() const
{
    return m_delegate->Height(m_list->font());
}

void TListBox::SetItemHeight(int height)
{
    m_delegate->SetHeight(height);
    m_list->doItemsLayout();
}

void TListBox::SelectAll()
{
    m_list->SelectAllItems();
}

bool TListBox::Selected(int index) const
{
    if (index < 0 || index >= m_list->Count())
        throw EStringListError(Format("List index out of bounds (%d)", index));
    return m_list->Selected(index);
}

void TListBox::ColorChanged()
{
    SetBackgroundColor(*m_list, QPalette::Base, ToQColor(Color()));
}

void TListBox::PopupMenuChanged()
{
    // The list reports every context-menu request through OnContextMenu.
}

const PropertyList& TListBox::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TWinControl::StoredProperties())
                                               .Integer("ItemHeight", &TListBox::SetItemHeight)
                                               .Boolean("MultiSelect", &TListBox::SetMultiSelect)
                                               .Only("ExtendedSelect", PropertyList::Kind::Boolean, "True")
                                               .Only("Sorted", PropertyList::Kind::Boolean, "False")
                                               .Strings<TListBox>("Items.Strings", [](TListBox& listBox, const std::vector<std::string>& items) {
                                                   for (const std::string& item : items)
                                                       listBox.Items().Add(item);
                                               })
                                               .Event("OnClick", &TListBox::OnClick);
    return properties;
}
