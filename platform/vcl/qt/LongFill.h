#pragma once

#include <functional>

// A handler that fills a list for longer than a moment (the program's start in a large
// folder, "Refresh list" on a slow share) keeps the program's windows alive: between the
// blocks of rows that the list publishes, the windows are shown, laid out and painted
// under the busy cursor. User input waits in the window system's queue meanwhile and is
// handled, in the order it came, once the handler has ended; so no other handler runs
// inside it, as no handler runs inside another under the VCL's message loop.
class LongFill {
public:
    // A list appended a row. True when the fill has gone on for longer than a moment and
    // the next block of rows is due on the screen: the list publishes it, then Pump.
    static bool BlockDue();
    // Lets the windows show, lay out and paint what was published, input left queued.
    static void Pump();
    // The fill under way has pumped: the rest of its rows are due at the first turn of the
    // event loop after it.
    static bool Pumped();
    // True from a fill's first block to its end: no handler may run then.
    static bool Filling();

    // While it is set, a fill long enough to pump first calls show: the form that becomes
    // the main form is filled in its OnCreate, before the program would show it.
    static void SetEarlyShow(std::function<void()> show);
};
