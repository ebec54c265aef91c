#pragma once

#include "platform/vcl/controls/TComponent.h"
#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"
#include "platform/vcl/values/TFont.h"

#include <memory>
#include <string>

class ModalHost;
class NativeControl;
class TPopupMenu;
class TWinControl;

// A visible part of a window, shown by one native object of its kind. Positions and sizes are
// pixels at 96 dpi relative to the parent's client area, kept as they are when the parent
// resizes (anchored left and top). A control takes its parent's font and colour until it
// is given its own.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return m_parent; }
    void SetParent(TWinControl* parent);
    // The form the control lies on, or null.
    ModalHost* ParentForm();

    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    // Changing the font clears ParentFont.
    TFont* Font() { return &m_font; }
    const TFont* Font() const { return &m_font; }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return m_color; }
    // Clears ParentColor.
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);
    // What a screen reader says of the control, beside its caption: the name for a control
    // without one, and what the control does. Texts are UTF-8.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* popupMenu);

    const PropertyList& StoredProperties() const override;
    // The parent must be a windowed control.
    void SetParentComponent(TComponent& parent) override;

    // The native object that shows the control.
    NativeControl& Native() const { return *m_native; }

protected:
    // Called once by each kind's constructor with the native object it made.
    void AttachNative(std::unique_ptr<NativeControl> native);

    virtual void CaptionChanged() { }
    // Shows m_font and the colour on the native object; a kind that fills its background
    // by another rule overrides them.
    virtual void FontChanged();
    virtual void ColorChanged();
    // The popup menu's automatic opening, at a point in global screen coordinates.
    void ShowPopupMenu(int x, int y);

    void Notification(TComponent* component) override;

private:
    friend class TWinControl;

    void TakeParentFont();
    void TakeParentColor();

    std::unique_ptr<NativeControl> m_native;
    TWinControl* m_parent { nullptr };
    TPopupMenu* m_popupMenu { nullptr };
    std::string m_caption;
    TFont m_font;
    TColor m_color { clWindow };
    TCursor m_cursor { crDefault };
    bool m_visible { true };
    bool m_enabled { true };
    bool m_parentFont { true };
    bool m_parentColor { true };
    bool m_takingParentFont { false };
};
