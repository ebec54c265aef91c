#include "platform/vcl/qt/QtButton.h"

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
    QIcon icon;
    if (!normal.isNull()) {
        icon.addPixmap(normal, QIcon::Normal);
        m_widget->setIconSize(normal.deviceIndependentSize().toSize());
    }
    QPixmap disabled(ToQString(disabledPath));
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    m_widget->setIcon(icon);
}
