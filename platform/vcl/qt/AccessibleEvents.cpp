#include "platform/vcl/qt/AccessibleEvents.h"

#include "platform/vcl/qt/AtSpiBridge.h"
#include "platform/vcl/qt/CheckBoxWidget.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

// A box whose mark changed since the tools last heard of it, and the mark they heard.
struct PendingMark {
    QPointer<CheckBoxWidget> box;
    bool announced { false };
};

std::vector<PendingMark>& PendingMarks()
{
    static std::vector<PendingMark> pending;
    return pending;
}

void Handle(QAccessibleEvent* event);

// Qt hands an event to the bridge when no handler is installed; this handler steps aside
// for the moment it takes.
void Forward(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Handle);
}

void AnnounceMarks()
{
    // A press that is still held may be followed by the release that flips the mark.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(20, AnnounceMarks);
        return;
    }
    std::vector<PendingMark> pending;
    pending.swap(PendingMarks());
    for (const PendingMark& mark : pending) {
        if (!mark.box || mark.box->isChecked() == mark.announced)
            continue;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(mark.box, changed);
        Forward(&event);
    }
}

void NoteMark(CheckBoxWidget* box)
{
    std::vector<PendingMark>& pending = PendingMarks();
    for (const PendingMark& mark : pending) {
        if (mark.box == box)
            return;
    }
    // Qt reports a change once it is made: the tools last heard the other mark.
    if (pending.empty())
        QTimer::singleShot(0, AnnounceMarks);
    pending.push_back({ box, !box->isChecked() });
}

void Handle(QAccessibleEvent* event)
{
    if (!QAccessible::isActive())
        return;
    // Qt has applied a table's model change to its view of the table before any handler
    // runs, and its bridge has no use for the event: handing it on would apply it twice.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    if (event->type() == QAccessible::StateChanged) {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.checked) {
            if (auto* box = qobject_cast<CheckBoxWidget*>(event->object())) {
                NoteMark(box);
                return;
            }
        }
        if (changed.multiSelectable) {
            QAccessibleInterface* object = event->accessibleInterface();
            AtSpiBridge::NotifyStateChange(object, "multiselectable", object && object->state().multiSelectable);
        }
    }
    Forward(event);
}

}

void InstallAccessibleEvents()
{
    QAccessible::installUpdateHandler(Handle);
}
