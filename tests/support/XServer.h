#pragma once
// A virtual X server (Xvfb, 1024 x 768 or a size given, 24 bits) for the window tests and benches
// that need what only a real window system shows: the stacking of the windows, which window is
// active, real input. Optionally a window manager (openbox, IceWM) runs on it. The server and the
// window manager are this process's children and end with the object, and with the process
// however it ends (a test program that aborts): the kernel ends them when their parent goes.
// Their output goes nowhere, so that a child left behind cannot hold a test runner's pipe.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xserver {

// Whether a window manager runs on the connection's first screen: it names its check window on
// the root (_NET_SUPPORTING_WM_CHECK), which it does once it has taken the screen.
inline bool windowManagerRunning(xcb_connection_t* c)
{
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool running = p && xcb_get_property_value_length(p) > 0;
    std::free(p);
    std::free(atom);
    return running;
}

class Server {
public:
    Server() = default;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() { stop(); }

    // Starts the server on `display` (":N"), or, when it is empty, on a free display that the
    // server picks itself. Returns once a client can connect; false when the server did not
    // come up within 30 s (or the display named is in use). The server does not reset when its
    // last client goes: the look that finds it up is such a client, and a connection made while
    // the server resets (slow on a busy machine) is refused.
    bool start(const QByteArray& display = {}, const QByteArray& size = "1024x768")
    {
        const QByteArray screen = size + "x24";
        int fds[2] = {-1, -1};
        if (display.isEmpty() && ::pipe(fds) != 0)
            return false;
        if (!display.isEmpty() && QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(display.mid(1))))
            return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            becomeChild();
            const QByteArray fd = QByteArray::number(fds[1]);
            if (display.isEmpty()) {
                ::close(fds[0]);
                ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(), "-nolisten",
                         "tcp", "-noreset", static_cast<char*>(nullptr));
            } else {
                ::execlp("Xvfb", "Xvfb", display.constData(), "-screen", "0", screen.constData(), "-nolisten", "tcp",
                         "-noreset", static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        display_ = display;
        if (display.isEmpty()) {
            ::close(fds[1]);
            display_ = ":" + readLine(fds[0], 30000);
            ::close(fds[0]);
            if (display_.size() < 2)
                return false;
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && !exited(pid_)) {
            xcb_connection_t* c = xcb_connect(display_.constData(), nullptr);
            const bool up = !xcb_connection_has_error(c);
            xcb_disconnect(c);
            if (up)
                return true;
            ::usleep(20000);
        }
        return false;
    }

    // Starts the window manager (openbox or icewm) on the server; returns once it manages the
    // screen. A window manager that has not taken the screen within 30 s (a busy machine) is
    // ended and started again, three times at most; each look at the screen is made on a
    // connection of its own, so that one connection that failed does not hide a window manager
    // that came up.
    bool startWindowManager(const char* name)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            wm_ = ::fork();
            if (wm_ == 0) {
                becomeChild();
                ::setenv("DISPLAY", display_.constData(), 1);
                ::execlp(name, name, static_cast<char*>(nullptr));
                ::_exit(127);
            }
            QElapsedTimer t;
            t.start();
            bool gone = false;
            while (t.elapsed() < 30000 && !(gone = exited(wm_))) {
                xcb_connection_t* c = xcb_connect(display_.constData(), nullptr);
                const bool running = !xcb_connection_has_error(c) && windowManagerRunning(c);
                xcb_disconnect(c);
                if (running)
                    return true;
                ::usleep(50000);
            }
            std::fprintf(stderr, "%s did not take the screen %s within %lld ms\n", name, display_.constData(),
                         static_cast<long long>(t.elapsed()));
            if (!gone) {
                ::kill(wm_, SIGTERM);
                ::waitpid(wm_, nullptr, 0);
            }
            wm_ = 0;
        }
        return false;
    }
    bool startOpenbox() { return startWindowManager("openbox"); }

    const QByteArray& display() const { return display_; }

    void stop()
    {
        for (pid_t* p : {&wm_, &pid_}) {
            if (*p > 0) {
                ::kill(*p, SIGTERM);
                ::waitpid(*p, nullptr, 0);
            }
            *p = 0;
        }
    }

private:
    // In the child before its exec: ended when the test program ends, however it ends; its
    // output (and the display number's pipe aside) nowhere.
    static void becomeChild()
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }

    static bool exited(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

    // A line the server writes to the pipe (its display number), without the line end.
    static QByteArray readLine(int fd, int limitMs)
    {
        QByteArray line;
        QElapsedTimer t;
        t.start();
        char ch = 0;
        while (t.elapsed() < limitMs) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            if (::read(fd, &ch, 1) != 1 || ch == '\n')
                break;
            line += ch;
        }
        return line;
    }

    pid_t pid_ = 0;
    pid_t wm_ = 0;
    QByteArray display_;
};

} // namespace xserver
