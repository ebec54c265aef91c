#include "platform/vcl/qt/AtSpiBridge.h"

#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/X11WindowManager.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

// The structures of AT-SPI's replies and signals, as its D-Bus interfaces spell them.
struct AtSpiReference {
    QString service;
    QDBusObjectPath path;
};

struct AtSpiRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
};

Q_DECLARE_METATYPE(AtSpiReference)
Q_DECLARE_METATYPE(AtSpiRect)

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiRect& rect)
{
    argument.beginStructure();
    argument << rect.x << rect.y << rect.width << rect.height;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiRect& rect)
{
    argument.beginStructure();
    argument >> rect.x >> rect.y >> rect.width >> rect.height;
    argument.endStructure();
    return argument;
}

namespace {

// The name Qt gives its connection to the accessibility bus, and AT-SPI's paths.
const QString connectionName = QStringLiteral("a11y");
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");

// AT-SPI's coordinate types.
constexpr uint screenCoordinates = 0;
constexpr uint windowCoordinates = 1;
constexpr uint parentCoordinates = 2;

// Tries to take Qt's adaptor's place this many times, a tenth of a second apart, after the
// accessibility bus comes up.
constexpr int takeOverTries = 50;

QPointer<AtSpiBridge> bridge;

QString PathOf(QAccessibleInterface* object)
{
    if (!object || !object->isValid())
        return nullPath;
    if (object->role() == QAccessible::Application)
        return rootPath;
    return accessiblePath + u'/' + QString::number(QAccessible::uniqueId(object));
}

QAccessibleInterface* ObjectAt(const QString& path)
{
    if (path == rootPath)
        return QAccessible::queryAccessibleInterface(qApp);
    if (!path.startsWith(accessiblePath + u'/'))
        return nullptr;
    bool valid = false;
    const QAccessible::Id id = path.mid(accessiblePath.size() + 1).toUInt(&valid);
    return valid ? QAccessible::accessibleInterface(id) : nullptr;
}

ListBoxWidget* ListOf(QAccessibleInterface* object)
{
    return object ? qobject_cast<ListBoxWidget*>(object->object()) : nullptr;
}

// The list and row of an item of a list box.
ListBoxWidget* ItemOf(QAccessibleInterface* object, int& row)
{
    QAccessibleTableCellInterface* cell = object->tableCellInterface();
    if (!cell)
        return nullptr;
    row = cell->rowIndex();
    return ListOf(object->parent());
}

QScreen* ScreenOfLogical(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Qt keeps each screen's top left corner where the device puts it and scales what lies
// beyond it: a device position is that corner plus the scaled distance from it.
QRect ToDevice(const QRect& logical)
{
    QScreen* screen = ScreenOfLogical(logical.center());
    if (!screen)
        return logical;
    const qreal ratio = screen->devicePixelRatio();
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = origin + (QPointF(logical.topLeft()) - origin) * ratio;
    return QRect(topLeft.toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

// An object's rectangle in device pixels. Inside a window it is measured from the window's
// own place on the screen, which Qt's scaled geometry may miss by a pixel.
QRect DeviceRectOf(QAccessibleInterface* object)
{
    const QRect logical = object->rect();
    QWindow* window = object->window();
    const std::optional<QRect> native = window ? X11WindowManager::Geometry(*window) : std::nullopt;
    if (!native)
        return ToDevice(logical);
    if (logical == window->geometry())
        return *native;
    const qreal ratio = window->devicePixelRatio();
    const QPointF offset = QPointF(logical.topLeft() - window->geometry().topLeft()) * ratio;
    return QRect(native->topLeft() + offset.toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

QPoint ToLogical(const QPoint& device)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect geometry = screen->geometry();
        const QRect onDevice(geometry.topLeft(), (QSizeF(geometry.size()) * ratio).toSize());
        if (onDevice.contains(device)) {
            const QPointF origin = geometry.topLeft();
            return (origin + (QPointF(device) - origin) / ratio).toPoint();
        }
    }
    return device;
}

QAccessibleInterface* TopLevelOf(QAccessibleInterface* object)
{
    QAccessibleInterface* current = object;
    while (QAccessibleInterface* parent = current->parent()) {
        if (parent->role() == QAccessible::Application)
            break;
        current = parent;
    }
    return current;
}

// Where the coordinates of coordinateType start, in device pixels.
QPoint DeviceOrigin(QAccessibleInterface* object, uint coordinateType)
{
    if (coordinateType == windowCoordinates)
        return DeviceRectOf(TopLevelOf(object)).topLeft();
    if (coordinateType == parentCoordinates && object->parent())
        return DeviceRectOf(object->parent()).topLeft();
    return {};
}

bool Reply(const QDBusConnection& connection, const QDBusMessage& message, const QVariantList& values)
{
    return connection.send(message.createReply(values));
}

bool Reply(const QDBusConnection& connection, const QDBusMessage& message, const QVariant& value)
{
    return connection.send(message.createReply(value));
}

AtSpiReference ReferenceTo(const QDBusConnection& connection, QAccessibleInterface* object)
{
    return { connection.baseService(), QDBusObjectPath(PathOf(object)) };
}

int IntArgument(const QDBusMessage& message, int index)
{
    const QVariantList arguments = message.arguments();
    return index < arguments.size() ? arguments.at(index).toInt() : -1;
}

}

AtSpiBridge::AtSpiBridge(QDBusVirtualObject* qtAdaptor)
    : QDBusVirtualObject(qtAdaptor)
    , m_qtAdaptor(qtAdaptor)
{
}

void AtSpiBridge::Install()
{
    // Qt's adaptor comes up when accessibility turns on; the observer hears of it just
    // before the adaptor registers, so the bridge looks for it at the following turns.
    struct Observer : QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool active) override
        {
            if (active)
                TakeOver();
        }
    };
    static Observer observer;
    static const bool installed = [] {
        qDBusRegisterMetaType<AtSpiReference>();
        qDBusRegisterMetaType<AtSpiRect>();
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    (void)installed;
    if (QAccessible::isActive())
        TakeOver();
}

void AtSpiBridge::TakeOver()
{
    auto tries = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries] {
        if (bridge || ++*tries > takeOverTries) {
            timer->deleteLater();
            return;
        }
        QDBusConnection connection(connectionName);
        if (!connection.isConnected())
            return;
        auto* qtAdaptor = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(accessiblePath));
        if (!qtAdaptor || qobject_cast<AtSpiBridge*>(qtAdaptor))
            return;
        connection.unregisterObject(accessiblePath, QDBusConnection::UnregisterTree);
        auto* made = new AtSpiBridge(qtAdaptor);
        if (connection.registerVirtualObject(accessiblePath, made, QDBusConnection::SubPath)) {
            bridge = made;
        } else {
            delete made;
            connection.registerVirtualObject(accessiblePath, qtAdaptor, QDBusConnection::SubPath);
        }
        timer->deleteLater();
    });
    timer->start();
}

void AtSpiBridge::NotifyStateChange(QAccessibleInterface* object, const char* state, bool value)
{
    if (!bridge || !object)
        return;
    QDBusConnection connection(connectionName);
    const QString path = PathOf(object);
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
        QStringLiteral("StateChanged"));
    const AtSpiReference source { connection.baseService(), QDBusObjectPath(path) };
    const AtSpiReference root { connection.baseService(), QDBusObjectPath(rootPath) };
    signal.setArguments({ QString::fromLatin1(state), value ? 1 : 0, 0,
        QVariant::fromValue(QDBusVariant(QVariant::fromValue(source))), QVariant::fromValue(root) });
    connection.send(signal);
}

QString AtSpiBridge::introspect(const QString& path) const
{
    return m_qtAdaptor ? m_qtAdaptor->introspect(path) : QString();
}

bool AtSpiBridge::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (!m_qtAdaptor)
        return false;
    QAccessibleInterface* object = ObjectAt(message.path());
    if (object && object->isValid()) {
        QString interface = message.interface();
        QString member = message.member();
        // Properties are asked for as Get with the interface and the property's name.
        const QVariantList arguments = message.arguments();
        if (interface == QLatin1StringView("org.freedesktop.DBus.Properties") && arguments.size() >= 2) {
            interface = arguments.at(0).toString();
            member = message.member() + arguments.at(1).toString();
        }
        if (interface == QLatin1StringView("org.a11y.atspi.Component") && Component(object, member, message, connection))
            return true;
        if (ListOf(object)) {
            if (interface == QLatin1StringView("org.a11y.atspi.Selection"))
                return Selection(object, member, message, connection);
            if (interface == QLatin1StringView("org.a11y.atspi.Accessible") && member == QLatin1StringView("GetInterfaces"))
                return Interfaces(object, message, connection);
        }
        if (ItemGesture(object, interface, member, message, connection))
            return true;
    }
    return m_qtAdaptor->handleMessage(message, connection);
}

bool AtSpiBridge::Component(QAccessibleInterface* object, const QString& member, const QDBusMessage& message,
    const QDBusConnection& connection)
{
    const QVariantList arguments = message.arguments();
    const auto coordinateType = [&](int index) {
        return index < arguments.size() ? arguments.at(index).toUInt() : screenCoordinates;
    };
    if (member == QLatin1StringView("GetExtents") || member == QLatin1StringView("GetPosition")) {
        const QRect rect = DeviceRectOf(object).translated(-DeviceOrigin(object, coordinateType(0)));
        if (member == QLatin1StringView("GetPosition"))
            return Reply(connection, message, QVariantList { rect.x(), rect.y() });
        return Reply(connection, message, QVariant::fromValue(AtSpiRect { rect.x(), rect.y(), rect.width(), rect.height() }));
    }
    if (member == QLatin1StringView("GetSize")) {
        const QRect rect = DeviceRectOf(object);
        return Reply(connection, message, QVariantList { rect.width(), rect.height() });
    }
    if (member == QLatin1StringView("Contains") || member == QLatin1StringView("GetAccessibleAtPoint")) {
        const QPoint device = QPoint(IntArgument(message, 0), IntArgument(message, 1)) + DeviceOrigin(object, coordinateType(2));
        const QPoint logical = ToLogical(device);
        if (member == QLatin1StringView("Contains"))
            return Reply(connection, message, QVariant(object->rect().contains(logical)));
        return Reply(connection, message, QVariant::fromValue(ReferenceTo(connection, object->childAt(logical.x(), logical.y()))));
    }
    return false;
}

// A reader's selection acts as the user's own gestures do: selecting a name is a click on
// it, in either mode. A user cannot leave the list without a selection, nor select every
// name from the list itself ("Select All Items" does that), so those requests are refused,
// and select-all answers whether every name is selected already.
bool AtSpiBridge::Selection(QAccessibleInterface* list, const QString& member, const QDBusMessage& message,
    const QDBusConnection& connection)
{
    ListBoxWidget* widget = ListOf(list);
    const int index = IntArgument(message, 0);
    if (member == QLatin1StringView("GetNSelectedChildren"))
        return Reply(connection, message, QVariant::fromValue(QDBusVariant(widget->SelectedCount())));
    if (member == QLatin1StringView("GetSelectedChild")) {
        const int row = widget->SelectedRow(index);
        return Reply(connection, message, QVariant::fromValue(ReferenceTo(connection, row < 0 ? nullptr : list->child(row))));
    }
    if (member == QLatin1StringView("IsChildSelected"))
        return Reply(connection, message, QVariant(widget->Selected(index)));
    if (member == QLatin1StringView("SelectChild")) {
        const bool valid = index >= 0 && index < widget->Count();
        if (valid)
            widget->ReaderSelect(index);
        return Reply(connection, message, QVariant(valid));
    }
    if (member == QLatin1StringView("SelectAll"))
        return Reply(connection, message, QVariant(widget->MultiSelect()));
    if (member == QLatin1StringView("DeselectChild") || member == QLatin1StringView("DeselectSelectedChild")
        || member == QLatin1StringView("ClearSelection"))
        return Reply(connection, message, QVariant(false));
    return false;
}

// An item's own action and a row selection through the list's table act as a click on
// that item; a table request that would deselect, or select a whole column, is refused as
// above.
bool AtSpiBridge::ItemGesture(QAccessibleInterface* object, const QString& interface, const QString& member,
    const QDBusMessage& message, const QDBusConnection& connection)
{
    if (interface == QLatin1StringView("org.a11y.atspi.Action") && member == QLatin1StringView("DoAction")) {
        int row = -1;
        ListBoxWidget* widget = ItemOf(object, row);
        if (!widget || row < 0)
            return false;
        widget->ReaderSelect(row);
        return Reply(connection, message, QVariant(true));
    }
    ListBoxWidget* widget = ListOf(object);
    if (!widget || interface != QLatin1StringView("org.a11y.atspi.Table"))
        return false;
    if (member == QLatin1StringView("AddRowSelection")) {
        const int row = IntArgument(message, 0);
        const bool valid = row >= 0 && row < widget->Count();
        if (valid)
            widget->ReaderSelect(row);
        return Reply(connection, message, QVariant(valid));
    }
    if (member == QLatin1StringView("RemoveRowSelection") || member == QLatin1StringView("AddColumnSelection")
        || member == QLatin1StringView("RemoveColumnSelection"))
        return Reply(connection, message, QVariant(false));
    return false;
}

bool AtSpiBridge::Interfaces(QAccessibleInterface* list, const QDBusMessage& message, const QDBusConnection& connection)
{
    QStringList names { QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Component") };
    if (list->actionInterface())
        names << QStringLiteral("org.a11y.atspi.Action");
    if (list->textInterface())
        names << QStringLiteral("org.a11y.atspi.Text");
    if (list->valueInterface())
        names << QStringLiteral("org.a11y.atspi.Value");
    if (list->tableInterface())
        names << QStringLiteral("org.a11y.atspi.Table");
    names << QStringLiteral("org.a11y.atspi.Selection");
    return Reply(connection, message, QVariant(names));
}
