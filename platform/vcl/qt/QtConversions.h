#pragma once

#include "platform/vcl/values/Events.h"
#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"
#include "platform/vcl/values/TFont.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>
#include <string>

class QWidget;

// The layer's own translations between the VCL's values and Qt's; the program never
// sees these.

// Texts of the stored forms are UTF-8.
QString ToQString(const std::string& text);

// System colours are the classic light ones (ClassicPalette); clHotLight is Windows' hot-track
// blue, which Qt's palettes have no role for.
QColor ToQColor(TColor color);

// Pixel sizes stay in 96-dpi logical pixels; Qt scales them on denser screens.
// "MS Sans Serif" is drawn without antialiasing, as the bitmap face it stands for, on
// screens of 96 dpi; on denser ones it is smoothed (the densest screen decides).
QFont ToQFont(const TFont& font);

// crDefault is the widget's own pointer, which QtControl leaves to the widget.
Qt::CursorShape ToCursorShape(TCursor cursor);

// Left, right and middle; no other button is the components' to hear of.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);
// The modifier keys, the button held (if any) and the double-click mark.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, std::optional<TMouseButton> heldButton, bool doubleClick);

// Sets a background role of a widget's palette in every colour group: a disabled window
// keeps its colour.
void SetBackgroundColor(QWidget& widget, QPalette::ColorRole role, const QColor& color);

// Sets the text roles for the enabled states only, so that disabled text stays grey.
void SetTextColor(QWidget& widget, const QColor& color);
