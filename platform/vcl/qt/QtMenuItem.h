#pragma once

#include "platform/vcl/native/NativePopupMenu.h"

class QAction;
class QMenu;

// The Qt back end's menu item: a QAction, and the QMenu of the items it holds, made with
// the first of them. Any item's menu can be popped up, so the root items of the menu bar
// and of a context menu are items too.
class QtMenuItem : public NativePopupMenu {
public:
    QtMenuItem();
    ~QtMenuItem() override;

    void SetCaption(const std::string& caption, bool separator) override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void Add(NativeMenuItem& item) override;
    void Remove(NativeMenuItem& item) override;
    void Popup(int x, int y) override;

    QAction* Action() const { return m_action; }
    QMenu* SubMenu();

private:
    QAction* m_action { nullptr };
    QMenu* m_subMenu { nullptr };
};
