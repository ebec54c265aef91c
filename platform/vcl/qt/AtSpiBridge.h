#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

class QAccessibleInterface;
class QTimer;

// Stands in front of Qt's own AT-SPI adaptor on the accessibility bus and answers the few
// questions that Qt 6.4's adaptor answers wrongly or not at all, handing every other one on:
// - extents, positions and hit tests in device pixels, as AT-SPI expects them, where Qt
//   gives its own scaled coordinates (a screen reader's mouse review and a magnifier then
//   point at the right place under QT_SCALE_FACTOR or a dense screen);
// - the Selection interface of a list, and a reader's action on a list item or its row
//   selection, which act as the user's own click on that item;
// - the multi-selectable state change, which Qt's adaptor does not send.
// Qt's adaptor registers itself when the accessibility bus comes up, some time after the
// program starts; the bridge takes its place as soon as it is there.
class AtSpiBridge : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Starts watching for Qt's adaptor; once is enough for the program.
    static void Install();
    // Tells an assistive tool that a state of the object changed, when the bridge is in
    // place; state is an AT-SPI state name such as "multiselectable".
    static void NotifyStateChange(QAccessibleInterface* object, const char* state, bool value);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit AtSpiBridge(QDBusVirtualObject* qtAdaptor);
    static void TakeOver();

    bool Component(QAccessibleInterface* object, const QString& member, const QDBusMessage& message,
        const QDBusConnection& connection);
    bool Selection(QAccessibleInterface* list, const QString& member, const QDBusMessage& message,
        const QDBusConnection& connection);
    bool ItemGesture(QAccessibleInterface* object, const QString& interface, const QString& member,
        const QDBusMessage& message, const QDBusConnection& connection);
    bool Interfaces(QAccessibleInterface* list, const QDBusMessage& message, const QDBusConnection& connection);

    QPointer<QDBusVirtualObject> m_qtAdaptor;
};
