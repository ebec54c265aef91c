#pragma once

#include <QPointF>

#include <functional>

class QWidget;

// Gives the widget a left press and a left release at its centre, or at the point that
// position gives when the click is given, at the next turn of the event loop, through the
// widget's own mouse handlers: what a click of the mouse runs. An
// assistive tool's press goes this way, so that it runs exactly what a click runs, and the
// tool's call returns before any error box that the click may bring up. While a modal box
// is up, only the box's own window takes the click.
void PostLeftClick(QWidget& widget, std::function<QPointF()> position = {});
