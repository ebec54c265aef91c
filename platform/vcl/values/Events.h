#pragma once

#include "platform/rtl/TObject.h"
#include "platform/vcl/values/TSet.h"

#include <functional>

enum TMouseButton {
    mbLeft,
    mbRight,
    mbMiddle,
};

enum TShiftStateItem {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble,
};

// The keys and mouse buttons held when an event came; ssDouble marks the second press of
// a double-click.
using TShiftState = TSet<TShiftStateItem>;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
