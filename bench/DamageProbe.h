#pragma once
// Times a click the way the user meets it, from outside the program's own code: a thread of
// the bench with its own X connection moves the pointer, presses and releases the button
// through XTest, and waits for the X server's DAMAGE events, which the server sends when it
// carries out a drawing request that changes what is on the screen. The frame is the first
// damage inside the watched area after the press; the click has settled when no damage came
// for a quiet time. CPU is read at both points: the whole process (less the probe's own
// thread) and the GUI thread alone.
//
// The DAMAGE library is loaded when the probe opens (libXdamage.so.1), so that building the
// benches needs no more than Xlib and XTest.
#include "XDisplay.h"

#include <QRect>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>

// Xlib and XTest as XDisplay.h declares them, and the few event calls used here.
extern "C" {
int XPending(Display*);
int XConnectionNumber(Display*);
int XNextEvent(Display*, void*);
}

namespace benchprobe {

inline double nowMs(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What one click cost, from just before the press.
struct Click {
    bool framed = false;       // a damage came inside the area
    double frameMs = 0;        // first damage inside the area
    double faceMs = 0;         // first damage inside the face (0: none came, or no face given)
    double settledMs = 0;      // last damage inside the area before the quiet time
    double processCpuMs = 0;   // at the first damage (all threads but the probe's)
    double guiCpuMs = 0;       // at the first damage, the GUI thread alone
    double processCpuSettledMs = 0;
    double guiCpuSettledMs = 0;
    int damages = 0;
};

class DamageProbe {
public:
    // Call on the GUI thread: its CPU clock is the one read as the GUI thread's.
    bool open(const char* displayName)
    {
        pthread_getcpuclockid(pthread_self(), &guiClock_);
        void* lib = dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "libXdamage.so.1 is not installed\n");
            return false;
        }
        using Query = int (*)(Display*, int*, int*);
        using Create = unsigned long (*)(Display*, unsigned long, int);
        auto query = reinterpret_cast<Query>(dlsym(lib, "XDamageQueryExtension"));
        auto create = reinterpret_cast<Create>(dlsym(lib, "XDamageCreate"));
        dpy_ = XOpenDisplay(displayName);
        int errorBase = 0;
        if (!dpy_ || !query || !create || !query(dpy_, &eventBase_, &errorBase)) {
            std::fprintf(stderr, "the X server %s has no DAMAGE extension\n", displayName);
            return false;
        }
        // Raw rectangles: one event for every drawing request, with its area.
        create(dpy_, XDefaultRootWindow(dpy_), 0);
        XSync(dpy_, 0);
        return true;
    }

    ~DamageProbe()
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }

    // Probe thread: the pointer to (x, y), hoverMs for the program to answer the motion, then
    // the press and the release, back to back; returns after quietMs without damage in area
    // (at most limitMs after the press). `atPress` runs on the probe's thread just before the
    // press, `atFrame` at the first damage (a profile of the click alone, without the hover).
    // `face`, where given, is the pressed control's own rectangle: the first damage inside it
    // is timed apart (the control's pressed face, which the user sees react first).
    Click click(int x, int y, const QRect& area, int hoverMs, int quietMs, int limitMs = 10000,
                const std::function<void()>& atPress = {}, const std::function<void()>& atFrame = {},
                const QRect& face = QRect())
    {
        XTestFakeMotionEvent(dpy_, XDefaultScreen(dpy_), x, y, 0);
        XFlush(dpy_);
        drainFor(hoverMs);
        Click c;
        if (atPress)
            atPress();
        const double cpu0 = processCpu();
        const double gui0 = nowMs(guiClock_);
        const double t0 = nowMs();
        XTestFakeButtonEvent(dpy_, 1, 1, 0);
        XTestFakeButtonEvent(dpy_, 1, 0, 0);
        XFlush(dpy_);
        double quietUntil = t0 + limitMs;
        const double limit = t0 + limitMs;
        for (;;) {
            const double now = nowMs();
            if (now >= quietUntil || now >= limit)
                break;
            if (!waitEvent(int(std::min(quietUntil, limit) - now) + 1))
                continue;
            bool inArea = false;
            while (XPending(dpy_)) {
                Event e;
                XNextEvent(dpy_, &e);
                if (e.any.type != eventBase_)
                    continue;
                const QRect r(e.damage.area.x, e.damage.area.y, e.damage.area.width, e.damage.area.height);
                if (r.intersects(area))
                    inArea = true;
                if (c.faceMs == 0 && face.isValid() && r.intersects(face))
                    c.faceMs = nowMs() - t0;
            }
            if (!inArea)
                continue;
            const double at = nowMs();
            const double cpu = processCpu();
            const double gui = nowMs(guiClock_);
            ++c.damages;
            if (!c.framed) {
                c.framed = true;
                c.frameMs = at - t0;
                c.processCpuMs = cpu - cpu0;
                c.guiCpuMs = gui - gui0;
                if (atFrame)
                    atFrame();
                if (quietUntil == limit)
                    quietUntil = at + quietMs;
            }
            c.settledMs = at - t0;
            c.processCpuSettledMs = cpu - cpu0;
            c.guiCpuSettledMs = gui - gui0;
            quietUntil = at + quietMs;
        }
        return c;
    }

private:
    struct Rect16 {
        short x, y;
        unsigned short width, height;
    };
    // The Xlib event union, with the one member read here laid out as Xdamage.h declares it.
    union Event {
        struct {
            int type;
        } any;
        struct {
            int type;
            unsigned long serial;
            int send_event;
            Display* display;
            unsigned long drawable;
            unsigned long damage;
            int level;
            int more;
            unsigned long timestamp;
            Rect16 area;
            Rect16 geometry;
        } damage;
        long pad[24];
    };

    // The process's CPU less this thread's: what the program used.
    static double processCpu() { return nowMs(CLOCK_PROCESS_CPUTIME_ID) - nowMs(CLOCK_THREAD_CPUTIME_ID); }

    bool waitEvent(int ms)
    {
        if (XPending(dpy_))
            return true;
        pollfd p{XConnectionNumber(dpy_), POLLIN, 0};
        return ::poll(&p, 1, ms) > 0 && XPending(dpy_);
    }

    // Reads and drops events for ms.
    void drainFor(int ms)
    {
        const double until = nowMs() + ms;
        for (double now = nowMs(); now < until; now = nowMs()) {
            if (waitEvent(int(until - now) + 1)) {
                while (XPending(dpy_)) {
                    Event e;
                    XNextEvent(dpy_, &e);
                }
            }
        }
    }

    Display* dpy_ = nullptr;
    int eventBase_ = 0;
    clockid_t guiClock_{};
};

} // namespace benchprobe
