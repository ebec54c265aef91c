#include "platform/vcl/qt/QtButton.h"

#include "platform/vcl/qt/GlyphIconEngine.h"

#include <QIcon>
#include <QPixmap>

QtButton::QtButton()
    : QtControl(new QPushButton)
{
    QObject::connect(m_widget, &QPushButton::clicked, m_widget, [this] {
        if (OnClick)
            OnClick();
    });
}

void QtButton::SetGlyph(const std::string& path, const std::string& disabledPath)
{
    if (path.empty() && disabledPath.empty()) {
        m_widget->setIcon(QIcon());
        return;
    }
    QPixmap normal(ToQString(path));
    QPixmap disabled(ToQString(disabledPath));
    if (normal.isNull() && disabled.isNull()) {
        m_widget->setIcon(QIcon());
        return;
    }
    if (!normal.isNull()) {
        m_widget->setIconSize(normal.deviceIndependentSize().toSize());
        // Without a picture of its own, the disabled glyph is the one the style greys.
        if (disabled.isNull())
            disabled = QIcon(normal).pixmap(normal.deviceIndependentSize().toSize(), QIcon::Disabled);
    }
    m_widget->setIcon(QIcon(new GlyphIconEngine(normal, disabled)));
}
