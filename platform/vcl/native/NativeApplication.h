#pragma once

#include <functional>
#include <string>

// The program's connection to the windowing system, one per program, made before any
// other native object and destroyed after the last one. RunLoop delivers the user's input
// and the windows' events until Quit; the program ends when the component side says so,
// never because its last window was closed.
class NativeApplication {
public:
    virtual ~NativeApplication() = default;

    virtual void RunLoop() = 0;
    // Ends a running RunLoop after the event being delivered; no window is asked first. A
    // Quit before RunLoop is not remembered: the component starts no loop it has ended.
    virtual void Quit() = 0;
    // The full path of the program file, and the name the program runs under.
    virtual std::string ExeName() const = 0;
    virtual std::string Name() const = 0;
    // The icon of every window, from a resource path; a missing picture gives none.
    virtual void SetIcon(const std::string& path) = 0;
    // Runs a modal step such as a message box: a mouse capture is cancelled first, every
    // shown window of the program is disabled while it runs, and afterwards the window that
    // was active is activated again and the control that had the focus gets it back.
    virtual void RunModal(const std::function<void()>& step) = 0;
    // A back end that shows and paints the windows while a handler fills a list for long
    // calls show first, while it is set: the form that becomes the main form is filled in
    // its OnCreate, before the program would show it. An empty one clears it.
    virtual void SetEarlyShow(std::function<void()> show) { (void)show; }
};
