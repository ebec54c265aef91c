#include "platform/vcl/controls/TListBox.h"

#include "platform/rtl/EStringListError.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeListBox.h"
#include "platform/vcl/values/PropertyList.h"

TListBox::TListBox(TComponent* owner)
    : TListBox(owner, NativeBackEnd::Get().MakeListBox())
{
}

TListBox::TListBox(TComponent* owner, std::unique_ptr<NativeListBox> list)
    : TWinControl(owner)
    , m_list(list.get())
    , m_items(*m_list)
{
    AttachNative(std::move(list));
    SetColor(clWindow);
    m_list->OnUserSelect = [this] {
        if (OnClick)
            GuardedCall([this] { OnClick(this); });
    };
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

int TListBox::TopIndex() const
{
    return m_list->TopIndex();
}

int TListBox::ItemHeight() const
{
    return m_list->ItemHeight();
}

void TListBox::SetItemHeight(int height)
{
    m_list->SetItemHeight(height);
}

void TListBox::SelectAll()
{
    m_list->SelectAll();
}

bool TListBox::Selected(int index) const
{
    if (index < 0 || index >= m_list->Count())
        throw EStringListError(Format("List index out of bounds (%d)", index));
    return m_list->Selected(index);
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
