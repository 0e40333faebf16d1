#pragma once
// What the window tests on a virtual X server share: the screen's stacking order read from the
// server, real clicks pressed on it (XTest), another program's window, and the exam of paper 1
// with its editor and question panel on the screen. The test program runs on a server of its
// own (TRAINER_TEST_X names the window manager: plain, openbox or icewm).
#include "../session/SampleSession.h"
#include "EventCounter.h"
#include "editor/FrmMain.h"
#include "session/FrmTm.h"
#include "session/PanelSessionStart.h"

#include <QAbstractNativeEventFilter>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstring>
#include <optional>

// The XTest call that presses the button on the server, declared as its header does (the
// header's macros would clash with Qt's names).
extern "C" {
typedef struct _XDisplay Display;
Display* XOpenDisplay(const char*);
int XCloseDisplay(Display*);
int XSync(Display*, int);
int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
int XTestFakeButtonEvent(Display*, unsigned int, int, unsigned long);
}

namespace {

using samplesession::Kind;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The root's mapped children, top first: the screen's stacking order.
QList<xcb_window_t> stackingTopFirst()
{
    xcb_connection_t* c = connection();
    QList<xcb_window_t> order;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow(c)), nullptr);
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0; --i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            order.append(children[i]);
        std::free(a);
    }
    std::free(tree);
    return order;
}

// The child of the root that holds the window: its frame under a window manager.
xcb_window_t topOf(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = rootWindow(c);
    for (int depth = 0; depth < 8 && window; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
        std::free(tree);
        if (parent == root || parent == XCB_NONE)
            return window;
        window = parent;
    }
    return window;
}

xcb_window_t idOf(const QWidget* w)
{
    return w && w->isVisible() ? xcb_window_t(w->window()->winId()) : XCB_NONE;
}

// The windows named, in the screen's stacking order, top first ("box, panel, editor").
QString describe(const QList<QPair<QString, xcb_window_t>>& named)
{
    QStringList names;
    for (const xcb_window_t top : stackingTopFirst()) {
        for (const auto& [name, id] : named) {
            if (id && topOf(id) == top)
                names << name;
        }
    }
    return names.join(QStringLiteral(", "));
}

// The windows' order on the screen names them as listed, top first.
bool stackedAs(const QList<QPair<QString, xcb_window_t>>& named)
{
    QStringList expected;
    for (const auto& entry : named)
        expected << entry.first;
    return describe(named) == expected.join(QStringLiteral(", "));
}

xcb_window_t transientFor(const QWidget* box)
{
    xcb_connection_t* c = connection();
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, idOf(box), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t owner = XCB_NONE;
    if (p && xcb_get_property_value_length(p) >= int(sizeof(xcb_window_t)))
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    std::free(p);
    return owner;
}

bool windowManagerRuns()
{
    const QByteArray kind = qgetenv("TRAINER_TEST_X");
    return !kind.isEmpty() && kind != "plain";
}

bool underWindowManager(const char* name)
{
    return qgetenv("TRAINER_TEST_X") == name;
}

// A left click pressed on the X server at the screen point, as a user's hand presses it; returns
// once the server has it (the program may not have it yet: see PressesSeen).
void pressOnX(const QPoint& at)
{
    Display* input = XOpenDisplay(qgetenv("DISPLAY").constData());
    ASSERT_NE(input, nullptr);
    XTestFakeMotionEvent(input, 0, at.x(), at.y(), 0);
    XTestFakeButtonEvent(input, 1, 1, 0);
    XTestFakeButtonEvent(input, 1, 0, 0);
    XSync(input, 0);
    XCloseDisplay(input);
}

// A left click on the middle of the widget, pressed on the X server (XTest) as a user's hand
// presses it; returns once the release has reached the widget.
void clickOnX(QWidget* target)
{
    testsupport::EventCounter released({target}, QEvent::MouseButtonRelease);
    ASSERT_NO_FATAL_FAILURE(pressOnX(target->mapToGlobal(target->rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return released.count() > 0; }, testsupport::LongWaitMs));
}

// Another program's window: a client of its own on the same server, mapped where it is told and
// taking no focus.
class OtherProgram {
public:
    explicit OtherProgram(const QRect& at)
        : c_(xcb_connect(qgetenv("DISPLAY").constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const uint32_t values[] = {screen->black_pixel};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, int16_t(at.x()), int16_t(at.y()),
                          uint16_t(at.width()), uint16_t(at.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    xcb_window_t window() const { return window_; }

    // Asks the window manager to activate a window, as a taskbar does (_NET_ACTIVE_WINDOW from a
    // pager): this program's own window, or another one (the question panel).
    void activate(xcb_window_t window)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        static const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom ? atom->atom : XCB_NONE;
        message.data.data32[0] = 2; // from a pager
        std::free(atom);
        xcb_send_event(c_, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c_);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

class StackingOnX : public ::testing::Test, protected samplesession::WiredSampleProgram {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on a virtual X server (TRAINER_TEST_X)";
        ASSERT_NO_FATAL_FAILURE(startExam());
    }

    // Paper 1 as an exam, its editor and panel on the screen, the panel over the editor.
    void startExam()
    {
        close();
        ASSERT_TRUE(open());
        samplesession::prepareStart(Kind::FixedPaper, bank);
        showPanelAndEditorForSession();
        panel = FrmTm::get();
        editor = FrmMain::get();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->TimerREDO.isEnabled() && panel->isVisible(); },
                                    testsupport::LongWaitMs));
        const QList<QPair<QString, xcb_window_t>> shown = {{"panel", idOf(panel)}, {"editor", idOf(editor)}};
        ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAs(shown); }, testsupport::LongWaitMs))
            << describe(shown).toStdString();
    }
    void TearDown() override { close(); }

    FrmTm* panel = nullptr;
    FrmMain* editor = nullptr;
};

// Counts the presses of a mouse button that reach the program's connection, for any of its
// windows, blocked ones too (the toolkit drops a press on a window a modal one blocks, so no
// widget sees it): read from the X events themselves, core or XInput 2.
class PressesSeen final : public QAbstractNativeEventFilter {
public:
    PressesSeen()
    {
        xcb_connection_t* c = connection();
        static const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* xi =
            xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(sizeof name - 1), name), nullptr);
        xiOpcode_ = xi && xi->present ? xi->major_opcode : 0;
        std::free(xi);
        qApp->installNativeEventFilter(this);
    }
    ~PressesSeen() override { qApp->removeNativeEventFilter(this); }
    int count() const { return count_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_BUTTON_PRESS)
            ++count_;
        else if (kind == XCB_GE_GENERIC && xiOpcode_
                 && reinterpret_cast<const xcb_ge_generic_event_t*>(e)->extension == xiOpcode_
                 && reinterpret_cast<const xcb_ge_generic_event_t*>(e)->event_type == 4 /* XI_ButtonPress */)
            ++count_;
        return false;
    }

private:
    uint8_t xiOpcode_ = 0;
    int count_ = 0;
};

// A click pressed on the X server at the widget's point (its middle unless given); returns once
// the program has read the press from its connection, whether any widget gets it or not.
void pressOnXAndWait(QWidget* on, std::optional<QPoint> local = {})
{
    PressesSeen seen;
    const QPoint at = on->mapToGlobal(local ? *local : on->rect().center());
    ASSERT_NO_FATAL_FAILURE(pressOnX(at));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.count() > 0; }, testsupport::LongWaitMs)) << "the press never came";
}

// The window that has the input focus on the server.
xcb_window_t inputFocus()
{
    xcb_connection_t* c = connection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = r ? r->focus : XCB_NONE;
    std::free(r);
    return focus;
}

xcb_atom_t atomNamed(const char* name)
{
    xcb_connection_t* c = connection();
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = a ? a->atom : xcb_atom_t(XCB_NONE);
    std::free(a);
    return atom;
}

// The 32-bit values of a window's property.
QList<uint32_t> property(xcb_window_t window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* c = connection();
    QList<uint32_t> values;
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atomNamed(name), type, 0, 1024), nullptr);
    if (p && p->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        for (int i = 0, n = xcb_get_property_value_length(p) / 4; i < n; ++i)
            values.append(v[i]);
    }
    std::free(p);
    return values;
}

// The work area the window manager leaves free on the first desktop (_NET_WORKAREA).
QRect workArea()
{
    const QList<uint32_t> v = property(rootWindow(connection()), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    return v.size() >= 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
}

// The window's frame on the screen (the root's child that holds it), in screen pixels.
QRect frameOnScreen(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, topOf(window)), nullptr);
    const QRect r = g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    std::free(g);
    return r;
}

} // namespace
