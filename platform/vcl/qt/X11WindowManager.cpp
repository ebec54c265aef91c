#include "platform/vcl/qt/X11WindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
                                             xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<uint32_t> CardinalsOrAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
                                              xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(connection,
                                            xcb_query_tree(connection, window), nullptr),
        &std::free);
    return reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether a window manager that follows the EWMH runs and says it answers the request.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint)
{
    if (CardinalsOrAtoms(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty())
        return false;
    std::vector<uint32_t> supported = CardinalsOrAtoms(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

}

std::optional<QMargins> X11WindowManager::FrameExtents(QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return std::nullopt;
    auto id = static_cast<xcb_window_t>(window.winId());
    xcb_window_t root = RootOf(connection, id);
    xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !Supports(connection, root, request))
        return std::nullopt;

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers within milliseconds by setting the property; the window
    // is not shown yet, so nothing waits on the screen meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    do {
        std::vector<uint32_t> margins = CardinalsOrAtoms(connection, id, extents, XCB_ATOM_CARDINAL);
        if (margins.size() == 4)
            return QMargins(static_cast<int>(margins[0]), static_cast<int>(margins[2]), static_cast<int>(margins[1]), static_cast<int>(margins[3]));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void X11WindowManager::MarkSecondary(QWidget& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    auto id = static_cast<xcb_window_t>(window.winId());
    // A dialog without WM_TRANSIENT_FOR belongs to its whole group. Made transient for
    // the main window instead, it would take the main window along when minimised.
    xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
    xcb_atom_t dialog = Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &dialog);
    xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    std::vector<uint32_t> states = CardinalsOrAtoms(connection, id, state, XCB_ATOM_ATOM);
    for (std::string_view name : { "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" }) {
        xcb_atom_t atom = Atom(connection, name);
        if (std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

std::optional<QRect> X11WindowManager::Geometry(QWindow& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window.handle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> position(xcb_translate_coordinates_reply(connection,
                                                          xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!position)
        return std::nullopt;
    return QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
}
