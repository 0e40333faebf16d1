#pragma once
// The window benches on a real X server. Given `--xvfb=:N` (or TRAINER_BENCH_XVFB=:N in the
// environment), a bench starts a virtual X server (Xvfb, 1024 x 768, 24 bits) on display :N,
// runs its windows on Qt's xcb platform there, and stops the server when it ends. A timed step
// then ends when the X server has taken the window's new frame: after the paint, a round trip
// on the program's own connection returns only when every request before it (the frame's
// upload included) has been processed. Clicks are real input: the XTest extension presses the
// button on the server, which hands the events to the program as it would a user's.
// Without the option the windows are drawn off screen (Qt's offscreen platform), as before.
// With `--openbox` as well, the window manager openbox runs on that server during the bench. The
// server and openbox are started as the window tests start theirs (tests/support/XServer.h).
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef BENCH_X11
#include "XServer.h" // tests/support: the virtual X server and openbox, shared with the window tests

#include <xcb/xcb.h>
// The few Xlib and XTest calls used, declared as their headers do: the headers' macros (None,
// Bool, ...) would clash with Qt's names.
extern "C" {
typedef struct _XDisplay Display;
Display* XOpenDisplay(const char*);
int XCloseDisplay(Display*);
int XFlush(Display*);
int XSync(Display*, int);
int XDefaultScreen(Display*);
int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
int XTestFakeButtonEvent(Display*, unsigned int, int, unsigned long);
unsigned long XDefaultRootWindow(Display*);
}
#endif

namespace benchx {

struct Server {
#ifdef BENCH_X11
    xserver::Server x;
    QByteArray display;
    Display* input = nullptr; // the connection the clicks come from
#endif
    ~Server()
    {
#ifdef BENCH_X11
        if (input)
            XCloseDisplay(input);
#endif
    }
};

inline Server& server()
{
    static Server s;
    return s;
}

// Takes --xvfb=:N (and --openbox) out of the arguments and, when it (or TRAINER_BENCH_XVFB) is given, starts
// the X server and chooses the xcb platform; else the offscreen platform, unless the caller
// chose one. Call before the QApplication is made.
inline void choosePlatform(int& argc, char** argv)
{
    QByteArray display = qgetenv("TRAINER_BENCH_XVFB");
    bool openbox = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--xvfb=", 7) == 0)
            display = argv[i] + 7;
        else if (std::strcmp(argv[i], "--openbox") == 0)
            openbox = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (display.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
#ifndef BENCH_X11
    std::fprintf(stderr, "this build of the benches has no X support (libx11-dev, libxtst-dev)\n");
    std::exit(2);
#else
    Server& s = server();
    if (!s.x.start(display)) {
        std::fprintf(stderr, "Xvfb %s did not start (or the display is in use)\n", display.constData());
        std::exit(2);
    }
    if (openbox && !s.x.startOpenbox()) {
        std::fprintf(stderr, "openbox did not start on %s\n", display.constData());
        std::exit(2);
    }
    s.display = display;
    s.input = XOpenDisplay(display.constData());
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::atexit([] {
        Server& s = server();
        if (s.input)
            XCloseDisplay(s.input);
        s.input = nullptr;
        s.x.stop();
    });
#endif
}

inline bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Returns when the X server has processed every request the program made so far.
inline void sync()
{
#ifdef BENCH_X11
    if (!onX())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// Counts the paint events of one window's widgets while it lives.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints() const { return paints_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            ++paints_;
        return false;
    }

private:
    QWidget& window_;
    int paints_ = 0;
};

// Runs the event loop until done() holds, at most limitMs: false when it never held.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer t;
    t.start();
    QTimer wake; // wakes the waiting event loop, so that the limit is checked
    wake.start(std::min(limitMs, 100));
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// After a change of the window's content: off screen, the window painted now; on an X server,
// one turn of the event loop, which paints what changed as the program's own loop does (the
// update a change asks for is a posted event), then back when the X server has the frame.
inline void present(QWidget& w)
{
    if (!onX()) {
        w.repaint();
        return;
    }
    QApplication::processEvents();
    sync();
}

// Runs the event loop until the window is on the screen (at most 10 s).
inline void waitExposed(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && !(w.windowHandle() && w.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    sync();
}

// Moves the pointer onto the middle of target (not timed: a user points before clicking).
inline void pointAt(QWidget* target)
{
#ifdef BENCH_X11
    Server& s = server();
    if (!s.input)
        return;
    const QPoint at = target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2));
    XTestFakeMotionEvent(s.input, XDefaultScreen(s.input), at.x(), at.y(), 0);
    XSync(s.input, 0);
    // The motion reaches the program before the press.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
#else
    (void)target;
#endif
}

// A left click where the pointer is, pressed and released on the X server; the event loop runs
// until done() holds and the window has painted (at most 10 s each), and returns when the X
// server has the frame. False when done() never held.
inline bool clickAndPresent(QWidget& window, const std::function<bool()>& done)
{
#ifdef BENCH_X11
    Server& s = server();
    PaintWatch watch(window);
    XTestFakeButtonEvent(s.input, 1, 1, 0);
    XTestFakeButtonEvent(s.input, 1, 0, 0);
    XFlush(s.input);
    if (!runUntil(done))
        return false;
    runUntil([&] { return watch.paints() > 0; });
    QApplication::processEvents();
    sync();
    return true;
#else
    (void)window;
    (void)done;
    return false;
#endif
}

} // namespace benchx
