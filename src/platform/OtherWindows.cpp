#include "OtherWindows.h"

#include <QGuiApplication>

#ifdef TRAINER_XCB
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include "XcbReply.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace otherwindows {

#ifdef TRAINER_XCB
namespace {

using xcbreply::Reply;

// Follows the children of the screens' root windows (SubstructureNotify on each root, added to
// the event mask the toolkit chose there). The toolkit selects no such events on a root, so
// every event about a root's child is this watch's own and goes no further, and so are the
// requests other clients send to a root for a window manager.
class Watch final : public QAbstractNativeEventFilter {
public:
    explicit Watch(xcb_connection_t* c) : c_(c)
    {
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
            const xcb_window_t root = it.data->root;
            Reply<xcb_get_window_attributes_reply_t> a(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr));
            const uint32_t mask = (a ? a->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
            roots_.insert(root);
        }
        static const char manager[] = "MANAGER";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof manager - 1), manager), nullptr));
        manager_ = atom ? atom->atom : xcb_atom_t(XCB_NONE);
        xcb_flush(c);
    }

    std::function<void()> changed;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            return onRootChild(e->event, e->window, e->override_redirect);
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            // The root's own change is the toolkit's (a screen resized).
            return e->window != e->event && onRootChild(e->event, e->window, e->override_redirect);
        }
        case XCB_CIRCULATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_circulate_notify_event_t*>(event);
            return onRootChild(e->event, e->window, false);
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (roots_.contains(e->event))
                return true;
            // One of the program's own windows taken into a window manager's frame (or given
            // back): the frame's top stands among the root's children for it from now on.
            if (e->event == e->window)
                tops_.insert(e->window, rootChildOf(e->window));
            return false;
        }
        case XCB_UNMAP_NOTIFY:
            // A window going uncovers the program's windows: nothing to do.
            return roots_.contains(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->event);
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (e->event == e->window)
                tops_.remove(e->window);
            return roots_.contains(e->event);
        }
        case XCB_GRAVITY_NOTIFY:
            return roots_.contains(reinterpret_cast<const xcb_gravity_notify_event_t*>(event)->event);
        case XCB_CLIENT_MESSAGE: {
            // A request to the window manager (sent to a root for its substructure) now reaches
            // the program too; the toolkit takes only a system tray's announcement from a root.
            const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return roots_.contains(e->window) && e->type != manager_;
        }
        case XCB_CREATE_NOTIFY:
            // Created unmapped: it covers nothing until it is mapped.
            return roots_.contains(reinterpret_cast<const xcb_create_notify_event_t*>(event)->parent);
        default:
            return false;
        }
    }

private:
    // An event about a child of a root: another program's window tells the program.
    bool onRootChild(xcb_window_t parent, xcb_window_t window, bool overrideRedirect)
    {
        if (!roots_.contains(parent))
            return false;
        if (!overrideRedirect && !isOwn(window) && changed)
            changed();
        return true;
    }

    // Whether the root's child is one of the program's windows or a frame around one. A window
    // taken into a frame before the watch began is looked up once.
    bool isOwn(xcb_window_t window)
    {
        const QWidgetList all = QApplication::topLevelWidgets();
        for (const QWidget* w : all) {
            const auto id = xcb_window_t(w->internalWinId());
            if (!id)
                continue;
            auto top = tops_.find(id);
            if (top == tops_.end())
                top = tops_.insert(id, rootChildOf(id));
            if (id == window || *top == window)
                return true;
        }
        return false;
    }

    // The child of a root that holds the window (the window itself where it is one).
    xcb_window_t rootChildOf(xcb_window_t window) const
    {
        for (int depth = 0; depth < 8; ++depth) {
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
            if (!tree || roots_.contains(tree->parent) || tree->parent == XCB_NONE)
                return window;
            window = tree->parent;
        }
        return window;
    }

    xcb_connection_t* c_;
    xcb_atom_t manager_ = XCB_NONE;
    QSet<xcb_window_t> roots_;
    QHash<xcb_window_t, xcb_window_t> tops_; // the program's window → the root's child holding it
};

Watch* installed = nullptr;

} // namespace

bool watch(std::function<void()> changed)
{
    if (!installed) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return false;
        installed = new Watch(c);
        qGuiApp->installNativeEventFilter(installed);
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            delete installed;
            installed = nullptr;
        });
    }
    installed->changed = std::move(changed);
    return true;
}

#else

bool watch(std::function<void()>)
{
    return false;
}

#endif

} // namespace otherwindows
