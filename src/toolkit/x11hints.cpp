#include "x11hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

namespace tk {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

enum class Holds { Value, AtomsWithoutIt, NoAtoms };

Holds holds(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t value)
{
    const auto cookie = xcb_get_property(c, 0, w, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    // A property of another type comes back with its type and no items.
    Holds found = reply && reply->type == XCB_ATOM_ATOM && reply->format == 32 ? Holds::AtomsWithoutIt : Holds::NoAtoms;
    if (found == Holds::AtomsWithoutIt) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < n && found != Holds::Value; ++i)
            if (atoms[i] == value)
                found = Holds::Value;
    }
    free(reply);
    return found;
}

}  // namespace

void addSkipTaskbarState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip)
{
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Qt adds its own states to the property rather than replacing it, so
    // what it holds is kept; a property of another type could only be
    // appended to with an error.
    switch (holds(c, window, state, skip)) {
    case Holds::Value: break;
    case Holds::AtomsWithoutIt:
        xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        break;
    case Holds::NoAtoms:
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        break;
    }
}

void showOffTaskbar(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || window->isVisible()) {
        window->show();
        return;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        window->show();
        return;
    }

    // The window manager takes the state of a window it takes on from this
    // property, and deletes the property when the window is withdrawn, so
    // it is written before every map, not only the first.
    addSkipTaskbarState(c, id, state, skip);
    window->show();

    // A hide just before this show may reach the window manager after the
    // write above and delete it again; a request about the mapped window
    // stands either way.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = id;
    ev.type = state;
    ev.data.data32[0] = 1;  // add
    ev.data.data32[1] = skip;
    ev.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

}  // namespace tk
