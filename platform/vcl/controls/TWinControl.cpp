#include "platform/vcl/controls/TWinControl.h"

#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/values/PropertyList.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner)
{
}

const PropertyList& TWinControl::StoredProperties() const
{
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
                                               .Integer("TabOrder", &TWinControl::SetTabOrder);
    return properties;
}

TWinControl::~TWinControl()
{
    while (!m_controls.empty())
        delete m_controls.back();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return m_controls[static_cast<std::size_t>(index)];
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->m_tabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int tabOrder)
{
    if (!Parent())
        return;
    auto& list = Parent()->m_tabList;
    list.erase(std::find(list.begin(), list.end(), this));
    std::size_t place = static_cast<std::size_t>(std::clamp(tabOrder, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), this);
    UpdateTabChain();
}

bool TWinControl::Focused() const
{
    return Native().Focused();
}

void TWinControl::SetFocus()
{
    Native().SetFocus();
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* control : m_controls)
        control->TakeParentFont();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* control : m_controls)
        control->TakeParentColor();
}

void TWinControl::InsertControl(TControl* control)
{
    m_controls.push_back(control);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        m_tabList.push_back(windowed);
        UpdateTabChain();
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), control), m_tabList.end());
}

void TWinControl::UpdateTabChain()
{
    const TWinControl* root = this;
    while (root->Parent())
        root = root->Parent();
    std::vector<NativeControl*> chain;
    root->CollectTabChain(chain);
    // The chain is a ring, with no first control of its own: the form picks the one that
    // gets the focus (TForm::Show).
    for (std::size_t i = 1; i < chain.size(); ++i)
        chain[i]->SetTabOrderAfter(*chain[i - 1]);
}

void TWinControl::CollectTabChain(std::vector<NativeControl*>& chain) const
{
    for (const TWinControl* control : m_tabList) {
        if (control->Native().TakesTabFocus())
            chain.push_back(&control->Native());
        control->CollectTabChain(chain);
    }
}
