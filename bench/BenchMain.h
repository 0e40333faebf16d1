#pragma once
// The main of the window benches: the platform chosen (off screen, or an X server started for
// the run with --xvfb=:N, see XDisplay.h), the application made, the benchmarks run.
#include "XDisplay.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace benchx {

inline int runBenchmarks(int argc, char** argv)
{
    choosePlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchx
