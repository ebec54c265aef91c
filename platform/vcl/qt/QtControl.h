#pragma once

#include "platform/vcl/qt/QtConversions.h"
#include "platform/vcl/qt/QtWidgetHolder.h"

#include <QWidget>

#include <algorithm>

// The part of NativeControl that every kind of the Qt back end shows the same way, over the
// widget of its kind, which it owns.
template <class Interface, class WidgetType>
class QtControl : public Interface, public QtWidgetHolder {
public:
    explicit QtControl(WidgetType* widget)
        : m_widget(widget)
    {
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [this](const QPoint& position) {
            QPoint global = m_widget->mapToGlobal(position);
            if (this->OnContextMenu)
                this->OnContextMenu(global.x(), global.y());
        });
    }
    ~QtControl() override { delete m_widget; }

    QWidget* Widget() const override { return m_widget; }

    void SetParent(NativeControl* parent) override
    {
        QRect geometry = m_widget->geometry();
        auto* holder = dynamic_cast<QtWidgetHolder*>(parent);
        m_widget->setParent(holder ? holder->ClientWidget() : nullptr);
        m_widget->setGeometry(geometry);
    }

    int Left() const override { return m_widget->x(); }
    int Top() const override { return m_widget->y(); }
    int Width() const override { return m_widget->width(); }
    int Height() const override { return m_widget->height(); }
    void SetBounds(int left, int top, int width, int height) override
    {
        m_widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    }

    void SetVisible(bool visible) override { m_widget->setVisible(visible); }
    void SetEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
    void SetFont(const TFont& font) override
    {
        m_widget->setFont(ToQFont(font));
        SetTextColor(*m_widget, ToQColor(font.Color()));
    }
    void SetColor(TColor color, bool fill) override
    {
        SetBackgroundColor(*m_widget, QPalette::Window, ToQColor(color));
        m_widget->setAutoFillBackground(fill);
    }
    void SetCursor(TCursor cursor) override
    {
        if (cursor == crDefault)
            m_widget->unsetCursor();
        else
            m_widget->setCursor(ToCursorShape(cursor));
    }
    void SetAccessibleName(const std::string& name) override { m_widget->setAccessibleName(ToQString(name)); }
    void SetAccessibleDescription(const std::string& description) override
    {
        m_widget->setAccessibleDescription(ToQString(description));
    }
    void SetContextMenu(bool wanted) override
    {
        m_widget->setContextMenuPolicy(wanted ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    }

    bool TakesTabFocus() const override { return m_widget->focusPolicy() & Qt::TabFocus; }
    bool CanFocus() const override { return m_widget->isEnabled() && !m_widget->isHidden(); }
    bool Focused() const override { return m_widget->hasFocus(); }
    // Qt keeps the request for a window that is not active and gives the focus when it is.
    void SetFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }
    void SetTabOrderAfter(NativeControl& previous) override
    {
        if (auto* holder = dynamic_cast<QtWidgetHolder*>(&previous))
            QWidget::setTabOrder(holder->Widget(), m_widget);
    }

protected:
    WidgetType* m_widget { nullptr };
};
