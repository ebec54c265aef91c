#include "platform/vcl/qt/LongFill.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How long a fill may keep the windows still: past it the user would think the program
// hangs.
constexpr qint64 momentMs = 100;
// Appends between two looks at the clock.
constexpr int appendsPerLook = 256;
// Publishing a block costs the view a layout of all its rows; the fill goes on for at
// least this many times as long as that took before the next block.
constexpr qint64 fillPerPump = 4;

struct State {
    QElapsedTimer sinceStart;
    std::function<void()> earlyShow;
    qint64 nextPumpMs { momentMs };
    int appendsToLook { 0 };
    // Rows have been appended since the event loop last turned outside a pump.
    bool filling { false };
    bool pumping { false };
    bool busyCursor { false };
};

State& Fill()
{
    static State state;
    return state;
}

void WatchForTheEnd();

// The event loop turned outside a pump: the handler that filled has returned.
void CheckForTheEnd()
{
    State& state = Fill();
    if (state.pumping) {
        WatchForTheEnd();
        return;
    }
    state.filling = false;
    if (state.busyCursor) {
        state.busyCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

void WatchForTheEnd()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QTimer::singleShot(0, application, CheckForTheEnd);
}

}

bool LongFill::BlockDue()
{
    State& state = Fill();
    if (!state.filling) {
        state.filling = true;
        state.sinceStart.start();
        state.nextPumpMs = momentMs;
        state.appendsToLook = appendsPerLook;
        WatchForTheEnd();
        return false;
    }
    if (state.pumping || --state.appendsToLook > 0)
        return false;
    state.appendsToLook = appendsPerLook;
    return state.sinceStart.elapsed() >= state.nextPumpMs;
}

void LongFill::Pump()
{
    State& state = Fill();
    if (!state.busyCursor) {
        state.busyCursor = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (state.earlyShow)
            std::exchange(state.earlyShow, nullptr)();
    }
    QElapsedTimer took;
    took.start();
    state.pumping = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    state.pumping = false;
    state.nextPumpMs = state.sinceStart.elapsed() + std::max(momentMs, fillPerPump * took.elapsed());
}

bool LongFill::Pumped()
{
    // The busy cursor is up only while a fill runs.
    return Fill().busyCursor;
}

bool LongFill::Filling()
{
    return Fill().filling;
}

void LongFill::SetEarlyShow(std::function<void()> show)
{
    Fill().earlyShow = std::move(show);
}
