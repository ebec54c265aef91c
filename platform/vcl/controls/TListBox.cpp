#include "platform/vcl/controls/TListBox.h"

#include "platform/rtl/EStringListError.h"
#include "platform/rtl/StrUtils.h"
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
    m_list->OnUserSelect = [this] { UserChangedSelection(); };
    m_list->OnTyped = [this](const std::string& text) { return Typed(text); };
}

void TListBox::UserChangedSelection()
{
    if (OnClick)
        GuardedCall([this] { OnClick(this); });
}

bool TListBox::Typed(const std::string& text)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastTyped > std::chrono::milliseconds(m_list->InputInterval()))
        m_typed.clear();
    // A space that would start a word is the list's own key.
    if (text.empty() || (m_typed.empty() && text.front() == ' '))
        return false;
    m_typed += text;
    m_lastTyped = now;
    // The bytes are compared as the list stores them: decoding every item for each key
    // would cost a pass over the whole list, a long one at a million names. Letters match
    // in either case, as Windows' list box matches them.
    const int found = m_list->FindItem([this](std::string_view item) { return StartsText(m_typed, item); });
    if (found < 0)
        return true;
    const bool alreadySelected = m_list->ItemIndex() == found && m_list->Selected(found)
        && (!m_list->MultiSelect() || m_list->SelectedCount() == 1);
    if (alreadySelected)
        return true;
    m_list->SelectOnly(found);
    UserChangedSelection();
    return true;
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
