#include "platform/vcl/controls/TControl.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/ModalHost.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/values/PropertyList.h"

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
    // Runs on every change of the font. A change made from outside ends the following of the
    // parent's font, while one made by TakeParentFont does not.
    m_font.OnChange = [this] {
        if (!m_takingParentFont)
            m_parentFont = false;
        FontChanged();
    };
}

TControl::~TControl()
{
    // Done while the native object still exists, as the members are destroyed after this body.
    if (m_parent)
        m_parent->RemoveControl(this);
}

void TControl::AttachNative(std::unique_ptr<NativeControl> native)
{
    m_native = std::move(native);
    m_native->OnContextMenu = [this](int x, int y) { ShowPopupMenu(x, y); };
    // Shows the font and colour the control already holds. This runs inside a constructor, so an
    // override in a class derived from the one being constructed is not reached yet.
    FontChanged();
    ColorChanged();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->RemoveControl(this);
    m_parent = parent;
    // A control without a parent is not shown: it would become a window of its own.
    m_native->SetParent(parent ? parent->m_native.get() : nullptr);
    if (parent) {
        parent->InsertControl(this);
        // Applies a SetVisible that came while there was no parent and was only remembered.
        m_native->SetVisible(m_visible);
    }
    // Both return at once without a parent, so a control taken off its parent keeps the font and
    // colour it had.
    TakeParentFont();
    TakeParentColor();
}

const PropertyList& TControl::StoredProperties() const
{
    // The range for Color spans both the signed and the unsigned 32-bit numbers, as a system
    // colour can be written either way: clWindow is -2147483643 or 2147483653.
    static const PropertyList properties = PropertyList(TComponent::StoredProperties())
                                               .Integer("Left", &TControl::SetLeft)
                                               .Integer("Top", &TControl::SetTop)
                                               .Integer("Width", &TControl::SetWidth)
                                               .Integer("Height", &TControl::SetHeight)
                                               .Boolean("Visible", &TControl::SetVisible)
                                               .Boolean("Enabled", &TControl::SetEnabled)
                                               .Integer("Cursor", &TControl::SetCursor, { { "crDefault", crDefault }, { "crHandPoint", crHandPoint } })
                                               .Integer("Color", &TControl::SetColor, ColorNames(), std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::uint32_t>::max())
                                               .Boolean("ParentColor", &TControl::SetParentColor)
                                               .Boolean("ParentFont", &TControl::SetParentFont)
                                               .Reference("PopupMenu", &TControl::SetPopupMenu)
                                               .Nested<TControl>(
                                                   "Font", [](TControl& control) -> TObject& { return *control.Font(); }, TFont::StoredProperties());
    return properties;
}

void TControl::SetParentComponent(TComponent& parent)
{
    // The pointer form of the cast gives null for a parent of the wrong kind, so the error can
    // name both components.
    auto* windowed = dynamic_cast<TWinControl*>(&parent);
    if (!windowed)
        throw Exception(parent.Name() + " cannot hold the control " + Name());
    SetParent(windowed);
}

ModalHost* TControl::ParentForm()
{
    for (TControl* control = this; control; control = control->Parent()) {
        if (auto* form = dynamic_cast<ModalHost*>(control))
            return form;
    }
    return nullptr;
}

int TControl::Left() const
{
    return m_native->Left();
}

int TControl::Top() const
{
    return m_native->Top();
}

int TControl::Width() const
{
    return m_native->Width();
}

int TControl::Height() const
{
    return m_native->Height();
}

void TControl::SetLeft(int left)
{
    // The other three values are read back and passed on unchanged: SetLeft(10) on a control at 0,
    // 5 sized 100 by 20 calls SetBounds(10, 5, 100, 20). A class that overrides SetBounds thus
    // sees these changes too.
    SetBounds(left, Top(), Width(), Height());
}

void TControl::SetTop(int top)
{
    SetBounds(Left(), top, Width(), Height());
}

void TControl::SetWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}

void TControl::SetHeight(int height)
{
    SetBounds(Left(), Top(), Width(), height);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    m_native->SetBounds(left, top, width, height);
}

void TControl::SetVisible(bool visible)
{
    m_visible = visible;
    // Without a parent the wish is only kept, and SetParent applies it later.
    if (m_parent)
        m_native->SetVisible(visible);
}

void TControl::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_native->SetEnabled(enabled);
}

void TControl::SetCaption(const std::string& caption)
{
    m_caption = caption;
    CaptionChanged();
}

void TControl::SetParentFont(bool parentFont)
{
    m_parentFont = parentFont;
    // Turning the flag on copies the parent's font at once; turning it off leaves the present font
    // in place.
    TakeParentFont();
}

void TControl::SetColor(TColor color)
{
    m_color = color;
    // Cleared before ColorChanged, which reads the flag to tell the native object whether the
    // colour is the control's own.
    m_parentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    m_parentColor = parentColor;
    TakeParentColor();
}

void TControl::SetCursor(TCursor cursor)
{
    m_cursor = cursor;
    m_native->SetCursor(cursor);
}

void TControl::SetAccessibleName(const std::string& name)
{
    m_native->SetAccessibleName(name);
}

void TControl::SetAccessibleDescription(const std::string& description)
{
    m_native->SetAccessibleDescription(description);
}

void TControl::SetPopupMenu(TPopupMenu* popupMenu)
{
    // The menu is not owned. Notification resets the pointer when the menu is destroyed, which
    // reaches this control when both have the same owner.
    m_popupMenu = popupMenu;
    m_native->SetContextMenu(popupMenu != nullptr);
}

void TControl::FontChanged()
{
    // The native object is null until AttachNative, which then shows the font set so far.
    if (m_native)
        m_native->SetFont(m_font);
}

void TControl::ColorChanged()
{
    // A control in its parent's colour lets the parent's background show, which is also
    // what the style draws there (a group box's shaded inside, for one).
    if (m_native)
        m_native->SetColor(m_color, !m_parentColor);
}

void TControl::ShowPopupMenu(int x, int y)
{
    if (m_popupMenu && m_popupMenu->AutoPopup())
        m_popupMenu->Popup(x, y);
}

void TControl::TakeParentFont()
{
    if (!m_parentFont || !m_parent)
        return;
    // Assign runs the font's OnChange, which would clear m_parentFont without this mark, and the
    // control would follow its parent only once.
    m_takingParentFont = true;
    m_font.Assign(*m_parent->Font());
    m_takingParentFont = false;
}

void TControl::TakeParentColor()
{
    if (!m_parentColor || !m_parent)
        return;
    // Set directly, since SetColor would clear m_parentColor.
    m_color = m_parent->Color();
    ColorChanged();
}

void TControl::Notification(TComponent* component)
{
    // The component is already in its base destructor, so only its address may be used here.
    if (component == m_popupMenu)
        SetPopupMenu(nullptr);
}
