#include "platform/vcl/qt/QtConversions.h"

#include <QApplication>
#include <QWidget>

namespace {

QColor SystemQColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0: // clScrollBar
    case 15: // clBtnFace
        return palette.color(QPalette::Active, QPalette::Window);
    case 1: // clBackground
    case 12: // clAppWorkSpace
    case 3: // clInactiveCaption
    case 28: // clGradientInactiveCaption
        return palette.color(QPalette::Active, QPalette::Mid);
    case 2: // clActiveCaption
    case 13: // clHighlight
    case 27: // clGradientActiveCaption
    case 29: // clMenuHighlight
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 5: // clWindow
        return palette.color(QPalette::Active, QPalette::Base);
    case 6: // clWindowFrame
    case 21: // cl3DDkShadow
        return palette.color(QPalette::Active, QPalette::Shadow);
    case 7: // clMenuText
    case 8: // clWindowText
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 9: // clCaptionText
    case 14: // clHighlightText
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 16: // clBtnShadow
        return palette.color(QPalette::Active, QPalette::Dark);
    case 17: // clGrayText
    case 19: // clInactiveCaptionText
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 18: // clBtnText
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case 20: // clBtnHighlight
        return palette.color(QPalette::Active, QPalette::Light);
    case 22: // cl3DLight
        return palette.color(QPalette::Active, QPalette::Midlight);
    case 23: // clInfoText
        return palette.color(QPalette::Active, QPalette::ToolTipText);
    case 24: // clInfoBk
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case 26: // clHotLight
        return QColor(0, 102, 204);
    default: // clMenu, clActiveBorder, clInactiveBorder, clMenuBar and unknown indexes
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
        return SystemQColor(static_cast<int>(bits & 0xFFu));
    if (color == clNone || color == clDefault)
        return QColor();
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font)
{
    QFont result(ToQString(font.Name()));
    // MS Sans Serif is a bitmap face, drawn without smoothing; its stand-in is drawn the
    // same way, in whole pixels of the font's colour. Full hinting keeps its letters on
    // whole pixels too: with the default slight hinting, unsmoothed glyphs lose the space
    // between words ("m y document") and gain some inside them ("E-m ail").
    if (font.Name() == "MS Sans Serif") {
        result.setStyleStrategy(QFont::NoAntialias);
        result.setHintingPreference(QFont::PreferFullHinting);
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
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crNo:
        return Qt::ForbiddenCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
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
