#pragma once
// Profiles of the timed parts only: with BENCH_PERF_CONTROL=CTL,ACK (two fifos), a bench turns
// `perf record --control fifo:CTL,ACK -D -1` on around each timed part and off after it; under
// `valgrind --tool=callgrind --collect-atstart=no` the instructions of the timed parts are
// counted (all threads).
#include <QByteArray>
#include <QList>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

namespace benchprofile {

struct Fifos {
    std::FILE* control = nullptr;
    std::FILE* ack = nullptr;
};

inline Fifos& fifos()
{
    static Fifos f = [] {
        Fifos f;
        const QList<QByteArray> paths = qgetenv("BENCH_PERF_CONTROL").split(',');
        if (paths.size() == 2) {
            f.control = std::fopen(paths[0].constData(), "w");
            f.ack = std::fopen(paths[1].constData(), "r");
        }
        return f;
    }();
    return f;
}

inline void send(const char* command)
{
    Fifos& f = fifos();
    if (!f.control || !f.ack)
        return;
    std::fprintf(f.control, "%s\n", command);
    std::fflush(f.control);
    char reply[16];
    (void)std::fgets(reply, sizeof reply, f.ack);
}

inline void on()
{
    send("enable");
#ifdef BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

inline void off()
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    send("disable");
}

} // namespace benchprofile
