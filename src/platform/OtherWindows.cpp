#include "OtherWindows.h"

#include <QGuiApplication>

#ifdef TRAINER_XCB
#include "XcbReply.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// The name of the display the toolkit opened, from its Xlib display (declared as Xlib's header
// does; the header's macros would clash with Qt's names).
extern "C" char* XDisplayString(Display*);
#endif

namespace otherwindows {

#ifdef TRAINER_XCB
namespace {

using xcbreply::Reply;

// How long the program waits before it tries again to follow the screen.
constexpr int kRetryMs = 5000;

// The XInput 2 press of a button (XI_ButtonPress), and where its event window lies in the event
// (the fixed layout of the protocol's device events).
constexpr uint16_t kXiButtonPress = 4;
constexpr size_t kXiEventWindowOffset = 24;

xcb_window_t rootChildOf(xcb_connection_t* c, const QSet<xcb_window_t>& roots, xcb_window_t window)
{
    for (int depth = 0; depth < 8; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_NONE || roots.contains(tree->parent))
            return window;
        window = tree->parent;
    }
    return window;
}

QSet<xcb_window_t> rootsOf(xcb_connection_t* c)
{
    QSet<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        roots.insert(it.data->root);
    return roots;
}

// The window of the program with this X window, as a top-level widget.
QWidget* ownWindow(xcb_window_t window)
{
    QWidget* w = window ? QWidget::find(WId(window)) : nullptr;
    return w ? w->window() : nullptr;
}

// Follows the children of the screens' root windows on a connection of its own to the X server
// (SubstructureNotify on each root), and reads the presses on the program's windows from the
// toolkit's connection (a native event filter, which sees every event before the toolkit).
class Follower final : public QObject, public QAbstractNativeEventFilter {
public:
    Follower(xcb_connection_t* toolkit, QByteArray display) : toolkit_(toolkit), display_(std::move(display))
    {
        const xcb_setup_t* setup = xcb_get_setup(toolkit_);
        idBase_ = setup->resource_id_base;
        idMask_ = setup->resource_id_mask;
        roots_ = rootsOf(toolkit_);
        static const char xinput[] = "XInputExtension";
        Reply<xcb_query_extension_reply_t> xi(
            xcb_query_extension_reply(toolkit_, xcb_query_extension(toolkit_, uint16_t(sizeof xinput - 1), xinput), nullptr));
        xiOpcode_ = xi && xi->present ? xi->major_opcode : 0;
        qApp->installNativeEventFilter(this);
        retry_.setInterval(kRetryMs);
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] { connectWatch(); });
    }
    ~Follower() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
        disconnectWatch();
    }

    Notices notices;

    bool following() const { return c_ != nullptr; }

    // Opens the watching connection; where it cannot be had, says so and tries again later.
    void connectWatch()
    {
        if (c_)
            return;
        xcb_connection_t* c = xcb_connect(display_.isEmpty() ? nullptr : display_.constData(), nullptr);
        if (const int error = xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            fail(QStringLiteral("不能跟随其他程序的窗口：到显示 %1 的第二个连接被拒绝（xcb 错误 %2），%3 秒后再试")
                     .arg(QString::fromLocal8Bit(display_))
                     .arg(error)
                     .arg(kRetryMs / 1000));
            return;
        }
        c_ = c;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        for (const xcb_window_t root : roots_)
            xcb_change_window_attributes(c_, root, XCB_CW_EVENT_MASK, &mask);
        static const char activeWindow[] = "_NET_ACTIVE_WINDOW";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(sizeof activeWindow - 1), activeWindow), nullptr));
        activeWindow_ = atom ? atom->atom : xcb_atom_t(XCB_NONE);
        xcb_flush(c_);
        // The frames a window manager already put around the program's windows.
        frames_.clear();
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (const auto id = xcb_window_t(w->internalWinId()))
                noteFrame(id);
        }
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
        said_ = false;
        // Whatever happened on the screen while it was not followed.
        if (notices.changed)
            notices.changed();
    }

private:
    void fail(const QString& why)
    {
        if (!said_ && notices.report)
            said_ = notices.report(why);
        retry_.start();
    }

    void disconnectWatch()
    {
        delete notifier_;
        notifier_ = nullptr;
        if (c_)
            xcb_disconnect(c_);
        c_ = nullptr;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !notices.pressed)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_NONE;
        uint32_t button = 0;
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_BUTTON_PRESS) {
            const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
            window = e->event;
            button = e->detail;
        } else if (kind == XCB_GE_GENERIC && xiOpcode_) {
            const auto* e = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (e->extension != xiOpcode_ || e->event_type != kXiButtonPress)
                return false;
            const auto* bytes = reinterpret_cast<const unsigned char*>(event);
            std::memcpy(&button, bytes + 16, sizeof button);
            std::memcpy(&window, bytes + kXiEventWindowOffset, sizeof window);
        } else {
            return false;
        }
        // Buttons 4 to 7 are the wheel's.
        if (button >= 4 && button <= 7)
            return false;
        if (QWidget* w = ownWindow(window))
            notices.pressed(w);
        return false;
    }

    void readEvents()
    {
        bool other = false;
        QList<QPointer<QWidget>> restacked;
        QList<QPointer<QWidget>> asked;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            other = isAboutAnotherProgram(event, restacked) || other;
            if (QWidget* w = activationAskedFor(event); w && !asked.contains(w))
                asked.append(w);
            std::free(event);
        }
        if (xcb_connection_has_error(c_)) {
            disconnectWatch();
            fail(QStringLiteral("不能跟随其他程序的窗口：到显示 %1 的第二个连接断开，%2 秒后再试")
                     .arg(QString::fromLocal8Bit(display_))
                     .arg(kRetryMs / 1000));
        }
        if (other && notices.changed)
            notices.changed();
        for (const QPointer<QWidget>& w : restacked) {
            if (w && notices.restacked)
                notices.restacked(w);
        }
        for (const QPointer<QWidget>& w : asked) {
            if (w && notices.activationAsked)
                notices.activationAsked(w);
        }
    }

    // The program's window named by a request to the window manager to activate it (sent to a
    // root: a taskbar's, a window list's, or the program's own).
    QWidget* activationAskedFor(const xcb_generic_event_t* event) const
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return nullptr;
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (e->type != activeWindow_ || activeWindow_ == XCB_NONE || !isOwnId(e->window))
            return nullptr;
        return ownWindow(e->window);
    }

    bool isAboutAnotherProgram(const xcb_generic_event_t* event, QList<QPointer<QWidget>>& restacked)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            return !e->override_redirect && !isOwn(e->window);
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->window == e->event || e->override_redirect)
                return false;
            if (!isOwn(e->window))
                return true;
            if (QWidget* w = ownWindow(frames_.value(e->window, e->window)); w && !restacked.contains(w))
                restacked.append(w);
            return false;
        }
        case XCB_CIRCULATE_NOTIFY:
            return !isOwn(reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->window);
        case XCB_REPARENT_NOTIFY: {
            // A window taken into a window manager's frame: for one of the program's own, the
            // frame stands among the root's children for it from now on.
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (isOwnId(e->window))
                noteFrame(e->window);
            return false;
        }
        case XCB_DESTROY_NOTIFY:
            frames_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            return false;
        default:
            // A window unmapped uncovers the program's windows; one created is not mapped yet.
            return false;
        }
    }

    // The frame a window manager put the program's window in (a child of a root), or none.
    void noteFrame(xcb_window_t window)
    {
        frames_.removeIf([window](const auto& entry) { return entry.value() == window; });
        const xcb_window_t top = rootChildOf(toolkit_, roots_, window);
        if (top != window)
            frames_.insert(top, window);
    }

    // Made by the toolkit's connection: the server gives every client ids of its own.
    bool isOwnId(xcb_window_t window) const { return (window & ~idMask_) == idBase_; }
    // A window of the program or the frame around one.
    bool isOwn(xcb_window_t window) const { return isOwnId(window) || frames_.contains(window); }

    xcb_connection_t* toolkit_;
    QByteArray display_;
    xcb_connection_t* c_ = nullptr;
    uint32_t idBase_ = 0;
    uint32_t idMask_ = 0;
    uint8_t xiOpcode_ = 0;
    xcb_atom_t activeWindow_ = XCB_NONE;
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
    bool said_ = false;
    QSet<xcb_window_t> roots_;
    QHash<xcb_window_t, xcb_window_t> frames_; // a frame (a root's child) → the program's window in it
};

QPointer<Follower> installed;

xcb_connection_t* toolkitConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool watch(Notices notices)
{
    if (!installed) {
        xcb_connection_t* toolkit = toolkitConnection();
        if (!toolkit)
            return false;
        Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        const char* name = display ? XDisplayString(display) : nullptr;
        installed = new Follower(toolkit, name ? QByteArray(name) : qgetenv("DISPLAY"));
        installed->setParent(qGuiApp);
        installed->notices = std::move(notices);
        installed->connectWatch();
        return true;
    }
    installed->notices = std::move(notices);
    return true;
}

bool following()
{
    return installed && installed->following();
}

QList<QWidget*> stackedTopFirst(const QList<QWidget*>& windows)
{
    QList<QWidget*> order;
    xcb_connection_t* c = toolkitConnection();
    if (!c)
        return order;
    const QSet<xcb_window_t> roots = rootsOf(c);
    QHash<xcb_window_t, QWidget*> byTop;
    for (QWidget* w : windows) {
        if (const auto id = xcb_window_t(w->internalWinId()); id && w->isVisible())
            byTop.insert(rootChildOf(c, roots, id), w);
    }
    for (const xcb_window_t root : roots) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (!tree)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
            if (QWidget* w = byTop.value(children[i]))
                order.append(w);
        }
    }
    return order;
}

#else

bool watch(Notices)
{
    return false;
}

bool following()
{
    return false;
}

QList<QWidget*> stackedTopFirst(const QList<QWidget*>&)
{
    return {};
}

#endif

} // namespace otherwindows
