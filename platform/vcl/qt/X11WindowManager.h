#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;
class QWindow;

// What a top-level window asks of an X window manager through the EWMH hints, for what Qt
// does not offer. Every call does nothing, or answers nothing, when the program does not
// run on X (offscreen, Wayland) or no window manager answers.
class X11WindowManager {
public:
    // The frame the window manager will put around the window, asked for before the window
    // is first shown: Qt knows the frame only once the window is mapped, too late to give a
    // window its outer size. Creates the window's X window.
    static std::optional<QMargins> FrameExtents(QWidget& window);
    // Marks a window that is about to be mapped as a secondary window of the program: a
    // dialog of the program's window group, which the window manager keeps above the
    // group's other windows and minimises with them (but not them with it), with no taskbar
    // or pager entry of its own. Qt merges its own states into the state when it maps.
    static void MarkSecondary(QWidget& window);
    // The window's own area on the screen, in the screen's pixels, as the X server has it:
    // Qt's scaled geometry may be a pixel off it.
    static std::optional<QRect> Geometry(QWindow& window);
};
