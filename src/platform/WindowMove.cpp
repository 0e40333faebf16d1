#include "WindowMove.h"

#include <QGuiApplication>
#include <QList>

#include <initializer_list>
#include <QWindow>

#ifdef TRAINER_XCB
#include <QtGui/qguiapplication_platform.h>
#include "XcbReply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace windowmove {

#ifdef TRAINER_XCB
namespace {

using xcbreply::Reply;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_NONE);
}

// Whether the window manager of root says it supports the request or state `what`
// (_NET_SUPPORTED).
bool managerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t what)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!r || r->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + n, what) != atoms + n;
}

// Whether a window manager runs on root: the window it names as its own on the root
// (_NET_SUPPORTING_WM_CHECK) exists and names itself. A manager that has gone leaves its
// property on the root behind, but not its window.
bool managerRunning(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = [&](xcb_window_t on) -> xcb_window_t {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < int(sizeof(xcb_window_t)))
            return XCB_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    };
    const xcb_window_t manager = named(root);
    return manager != XCB_NONE && named(manager) == manager;
}

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The request of the window-manager convention (_NET_WM_MOVERESIZE), made directly: Qt's own
// gives the pointer's place at the last event as where the button was pressed, so a move begun
// after the pointer went some way would leave the window that far behind it.
bool startOnX11(QWindow* window, const QPoint& pressGlobal)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    const auto id = xcb_window_t(window->winId());
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry)
        return false;
    static const xcb_atom_t moveResize = atom(c, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_NONE || !managerSupports(c, geometry->root, moveResize))
        return false;
    const QPoint at = pressGlobal * window->devicePixelRatio();
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = moveResize;
    e.data.data32[0] = uint32_t(at.x());
    e.data.data32[1] = uint32_t(at.y());
    e.data.data32[2] = 8; // move
    e.data.data32[3] = XCB_BUTTON_INDEX_1;
    e.data.data32[4] = 1; // asked by an ordinary program
    // The pointer is ours while the button is held; the window manager takes it.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_send_event(c, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

bool maximisesOnX11()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return true;
    const xcb_atom_t vertical = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    return managerRunning(c, screen->root) && managerSupports(c, screen->root, vertical)
        && managerSupports(c, screen->root, horizontal);
}

// Adds states to the window's _NET_WM_STATE before it is mapped; the toolkit keeps them when it
// adds its own.
void addStatesOnX11(QWindow* window, std::initializer_list<const char*> names)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    QList<xcb_atom_t> atoms;
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (r && r->format == 32) {
        const auto* have = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        for (int i = 0, n = xcb_get_property_value_length(r.get()) / int(sizeof(xcb_atom_t)); i < n; ++i)
            atoms.append(have[i]);
    }
    const qsizetype had = atoms.size();
    for (const char* name : names) {
        const xcb_atom_t a = atom(c, name);
        if (a != XCB_NONE && !atoms.contains(a))
            atoms.append(a);
    }
    if (atoms.size() == had)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.constData());
    xcb_flush(c);
}

} // namespace
#endif

void keepOffTaskbar(QWindow* window)
{
#ifdef TRAINER_XCB
    if (window && QGuiApplication::platformName() == QLatin1String("xcb"))
        addStatesOnX11(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
#else
    Q_UNUSED(window);
#endif
}

void keepAboveWhenShown(QWindow* window)
{
#ifdef TRAINER_XCB
    if (window && QGuiApplication::platformName() == QLatin1String("xcb"))
        addStatesOnX11(window, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STAYS_ON_TOP"});
#else
    Q_UNUSED(window);
#endif
}

bool managerRuns()
{
#ifdef TRAINER_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    xcb_connection_t* c = x11Connection();
    const xcb_screen_t* screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    return screen && managerRunning(c, screen->root);
#else
    return false;
#endif
}

bool managerMaximises()
{
#ifdef TRAINER_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return maximisesOnX11();
#endif
    return true;
}

bool start(QWindow* window, const QPoint& pressGlobal)
{
    if (!window)
        return false;
#ifdef TRAINER_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return startOnX11(window, pressGlobal);
#endif
    return window->startSystemMove();
}

} // namespace windowmove
