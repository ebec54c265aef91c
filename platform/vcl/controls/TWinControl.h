#pragma once

#include "platform/vcl/controls/TControl.h"

#include <vector>

// A control that can take the keyboard focus and hold other controls. TabOrder is its
// place among its parent's windowed controls; the focus moves with Tab through a form's
// controls in that order, descending into each container at its place.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    // Destroys the controls it holds, as the VCL's controls do.
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    TControl* Controls(int index) const;

    // -1 for a control without a parent.
    int TabOrder() const;
    void SetTabOrder(int tabOrder);

    const PropertyList& StoredProperties() const override;

    bool Focused() const;
    void SetFocus();

protected:
    void FontChanged() override;
    void ColorChanged() override;
    // The native objects that Tab reaches, in tab order, this control's own excluded.
    void CollectTabChain(std::vector<NativeControl*>& chain) const;

private:
    friend class TControl;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void UpdateTabChain();

    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
};
