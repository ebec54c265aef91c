#include "platform/vcl/qt/ClassicPalette.h"

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgba64 normal;
    QRgba64 disabled;
};

// Shades of grey are kept to the 16 bits a channel holds, as Qt's style computes them.
constexpr QRgba64 Grey(quint16 level)
{
    return QRgba64::fromRgba64(level, level, level, 0xffff);
}

constexpr QRgba64 Rgb(quint32 rgb, quint8 alpha = 0xff)
{
    return QRgba64::fromRgba((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha);
}

// Active and inactive windows share the normal colour.
constexpr RoleColours classicColours[] = {
    { QPalette::WindowText, Grey(0x0000), Grey(0xbebe) },
    { QPalette::Button, Grey(0xefef), Grey(0xefef) },
    { QPalette::Light, Grey(0xffff), Grey(0xffff) },
    { QPalette::Midlight, Grey(0xcb04), Grey(0xcb04) },
    { QPalette::Dark, Grey(0x9ff4), Grey(0xbebe) },
    { QPalette::Mid, Grey(0xb890), Grey(0xb890) },
    { QPalette::Text, Grey(0x0000), Grey(0xbebe) },
    { QPalette::BrightText, Grey(0xffff), Grey(0xffff) },
    { QPalette::ButtonText, Grey(0x0000), Grey(0xbebe) },
    { QPalette::Base, Grey(0xffff), Grey(0xefef) },
    { QPalette::Window, Grey(0xefef), Grey(0xefef) },
    { QPalette::Shadow, Grey(0x767b), Grey(0xb1b8) },
    { QPalette::Highlight, Rgb(0x308cc6), Grey(0x9191) },
    { QPalette::HighlightedText, Grey(0xffff), Grey(0xffff) },
    { QPalette::Link, Rgb(0x0000ff), Rgb(0x0000ff) },
    { QPalette::LinkVisited, Rgb(0xff00ff), Rgb(0xff00ff) },
    { QPalette::AlternateBase, Grey(0xf7f7), Grey(0xf7f7) },
    { QPalette::NoRole, Grey(0x0000), Grey(0x0000) },
    { QPalette::ToolTipBase, Rgb(0xffffdc), Rgb(0xffffdc) },
    { QPalette::ToolTipText, Grey(0x0000), Grey(0x0000) },
    { QPalette::PlaceholderText, Rgb(0x000000, 0x80), Rgb(0x000000, 0x80) },
};

QPalette MakeClassicPalette()
{
    QPalette palette;
    for (const RoleColours& colours : classicColours) {
        const QColor normal(colours.normal);
        palette.setColor(QPalette::Active, colours.role, normal);
        palette.setColor(QPalette::Inactive, colours.role, normal);
        palette.setColor(QPalette::Disabled, colours.role, QColor(colours.disabled));
    }
    return palette;
}

}

const QPalette& ClassicPalette()
{
    static const QPalette palette = MakeClassicPalette();
    return palette;
}
