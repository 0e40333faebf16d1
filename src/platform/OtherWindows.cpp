#include "OtherWindows.h"

#include <QGuiApplication>

#ifdef TRAINER_XCB
#include "XcbReply.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace otherwindows {

#ifdef TRAINER_XCB
namespace {

using xcbreply::Reply;

// Follows the children of the screens' root windows on a connection of its own to the X server
// (SubstructureNotify on each root): the toolkit's connection and the events it handles stay as
// they are (a root's substructure would also bring it the requests other clients send to the
// window manager).
class Watch final : public QObject {
public:
    Watch(xcb_connection_t* own, xcb_connection_t* toolkit) : c_(own), toolkit_(toolkit)
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it)) {
            xcb_change_window_attributes(c_, it.data->root, XCB_CW_EVENT_MASK, &mask);
            roots_.insert(it.data->root);
        }
        static const char activeWindow[] = "_NET_ACTIVE_WINDOW";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(sizeof activeWindow - 1), activeWindow), nullptr));
        activeWindow_ = atom ? atom->atom : xcb_atom_t(XCB_NONE);
        xcb_flush(c_);
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
    ~Watch() override { xcb_disconnect(c_); }

    std::function<void()> changed;
    std::function<void(QWidget*)> activationAsked;

private:
    void readEvents()
    {
        bool other = false;
        QList<QWidget*> asked;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            other = isAboutAnotherProgram(event) || other;
            if (QWidget* w = activationAskedFor(event); w && !asked.contains(w))
                asked.append(w);
            std::free(event);
        }
        if (xcb_connection_has_error(c_))
            notifier_->setEnabled(false);
        if (other && changed)
            changed();
        for (QWidget* w : asked) {
            if (activationAsked)
                activationAsked(w);
        }
    }

    // The program's window named by a request to the window manager to activate it (sent to a
    // root: a taskbar's, a window list's, or the program's own).
    QWidget* activationAskedFor(const xcb_generic_event_t* event) const
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return nullptr;
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (e->type != activeWindow_ || activeWindow_ == XCB_NONE)
            return nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() && xcb_window_t(w->internalWinId()) == e->window)
                return w;
        }
        return nullptr;
    }

    bool isAboutAnotherProgram(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            return isOther(e->window, e->override_redirect);
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            return e->window != e->event && isOther(e->window, e->override_redirect);
        }
        case XCB_CIRCULATE_NOTIFY:
            return isOther(reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->window, false);
        case XCB_REPARENT_NOTIFY: {
            // A window taken into a window manager's frame: for one of the program's own, the
            // frame stands among the root's children for it from now on.
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (tops_.contains(e->window))
                tops_.insert(e->window, roots_.contains(e->parent) ? e->window : rootChildOf(e->window));
            return false;
        }
        default:
            // A window unmapped or destroyed uncovers the program's windows; one created is not
            // mapped yet.
            return false;
        }
    }

    // Another program's window (not a menu or tool tip, which go again by themselves).
    bool isOther(xcb_window_t window, bool overrideRedirect)
    {
        return !overrideRedirect && !isOwn(window);
    }

    // Whether the root's child is one of the program's windows or a frame around one. A window
    // seen for the first time is looked up once.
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
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(toolkit_, xcb_query_tree(toolkit_, window), nullptr));
            if (!tree || tree->parent == XCB_NONE || roots_.contains(tree->parent))
                return window;
            window = tree->parent;
        }
        return window;
    }

    xcb_connection_t* c_;
    xcb_connection_t* toolkit_;
    xcb_atom_t activeWindow_ = XCB_NONE;
    QSocketNotifier* notifier_ = nullptr;
    QSet<xcb_window_t> roots_;
    QHash<xcb_window_t, xcb_window_t> tops_; // the program's window → the root's child holding it
};

Watch* installed = nullptr;

} // namespace

bool watch(std::function<void()> changed, std::function<void(QWidget*)> activationAsked)
{
    if (!installed) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return false;
        xcb_connection_t* own = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
        if (xcb_connection_has_error(own)) {
            xcb_disconnect(own);
            return false;
        }
        installed = new Watch(own, x11->connection());
        installed->setParent(qGuiApp);
        QObject::connect(installed, &QObject::destroyed, [] { installed = nullptr; });
    }
    installed->changed = std::move(changed);
    installed->activationAsked = std::move(activationAsked);
    return true;
}

#else

bool watch(std::function<void()>, std::function<void(QWidget*)>)
{
    return false;
}

#endif

} // namespace otherwindows
