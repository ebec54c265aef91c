#include "platform/vcl/qt/QtConversions.h"

#include "platform/vcl/qt/ClassicPalette.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

QColor SystemQColor(TColor color)
{
    const QPalette& palette = ClassicPalette();
    switch (color) {
    case clWindow:
        return palette.color(QPalette::Active, QPalette::Base);
    case clWindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case clBtnShadow:
        return palette.color(QPalette::Active, QPalette::Dark);
    case clBtnHighlight:
        return palette.color(QPalette::Active, QPalette::Light);
    case clHotLight:
        return QColor(0, 102, 204);
    default: // clBtnFace and the system colours no form of the program names
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

}

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(TColor color)
{
    auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0x80000000u)
        return SystemQColor(color);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font)
{
    QFont result(ToQString(font.Name()));
    // MS Sans Serif is a bitmap face, drawn without smoothing; at 96 dpi its stand-in is
    // drawn the same way, in whole pixels of the font's colour. Full hinting keeps its
    // letters on whole pixels too: with the default slight hinting, unsmoothed glyphs lose
    // the space between words ("m y document") and gain some inside them ("E-m ail"). On a
    // denser screen the hinted outlines no longer scale with their advances and open gaps
    // as wide as a space inside words ("w ill"): there the stand-in is smoothed and not
    // hinted, and its letters keep the spacing they have at 96 dpi.
    if (font.Name() == "MS Sans Serif") {
        if (qGuiApp->devicePixelRatio() > 1.0) {
            result.setHintingPreference(QFont::PreferNoHinting);
        } else {
            result.setStyleStrategy(QFont::NoAntialias);
            result.setHintingPreference(QFont::PreferFullHinting);
        }
    }
    // A positive height is the character cell; Qt has no such size, and the characters
    // are taken to fill it.
    int pixels = font.Height() < 0 ? -font.Height() : font.Height();
    if (pixels > 0)
        result.setPixelSize(pixels);
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return result;
}

Qt::CursorShape ToCursorShape(TCursor cursor)
{
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, std::optional<TMouseButton> heldButton, bool doubleClick)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (heldButton == mbLeft)
        shift.Include(ssLeft);
    if (heldButton == mbRight)
        shift.Include(ssRight);
    if (heldButton == mbMiddle)
        shift.Include(ssMiddle);
    if (doubleClick)
        shift.Include(ssDouble);
    return shift;
}

void SetBackgroundColor(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

void SetTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(group, role, color);
    }
    widget.setPalette(palette);
}
