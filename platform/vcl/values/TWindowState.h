#pragma once

// How a form's window is shown: in its restored place, as a taskbar entry only, or over
// the whole work area.
enum TWindowState {
    wsNormal,
    wsMinimized,
    wsMaximized,
};
