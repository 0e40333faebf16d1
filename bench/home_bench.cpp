// The home page build on a copy of the sample program: at start-up (no picture decoded yet in
// the process) and on the return from a session (the page was built before, then a session
// showed its own pictures in the editor). Time is wall time; CPU is the whole process's,
// helper threads included.
#include "BankWalk.h"
#include "BenchMain.h"
#include "ProfileControl.h"

#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void buildAndUnload()
{
    benchprofile::on();
    benchmark::DoNotOptimize(WindowInstance<FrmFengmian>::get());
    benchprofile::off();
}

void unloadHome()
{
    benchwalk::unloadHomePage();
}

// Start-up: nothing of the page decoded before.
void BM_HomeBuildAtStart(benchmark::State& state)
{
    QTemporaryDir dir;
    if (benchwalk::openSampleCopy(dir).isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        benchwalk::freshCaches();
        state.ResumeTiming();
        buildAndUnload();
        state.PauseTiming();
        unloadHome();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeBuildAtStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The return from a session: the page was built once, then the editor showed the steps of one
// question set (its pictures went through the same cache) before the page is built again.
void BM_HomeRebuildAfterSession(benchmark::State& state)
{
    QTemporaryDir dir;
    if (benchwalk::openSampleCopy(dir).isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    const SessionState home = sessionState();
    benchwalk::freshCaches();
    buildAndUnload();
    unloadHome();
    const QString data = sessionState().dataPath;
    FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
    int set = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // One question set in the editor, a different one each time.
            const std::vector<int> sets = benchwalk::questionSets(data);
            const int nn = sets.at(size_t(set++) % sets.size());
            benchwalk::startSet(data, nn);
            FrmMain w;
            w.Show();
            benchx::waitExposed(w);
            benchwalk::WalkOptions options;
            options.readingMs = 50;
            benchwalk::walkSet(w, data, nn, options);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sessionState() = home;
        state.ResumeTiming();
        buildAndUnload();
        state.PauseTiming();
        unloadHome();
        state.ResumeTiming();
    }
    FrmMain::setScreenProbe({});
}
BENCHMARK(BM_HomeRebuildAfterSession)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchx::runBenchmarks(argc, argv);
}
