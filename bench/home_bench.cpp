// The home page build on a copy of the sample program: at start-up (no picture decoded yet in
// the process) and on the return from a session (the page was built before, then a session
// showed its own pictures in the editor). Time is wall time; CPU is the whole process's,
// helper threads included.
#include "BankWalk.h"

#include "core/ProductInfo.h"
#include "core/WindowInstance.h"
#include "formats/LineCache.h"
#include "home/FrmFengmian.h"
#include "platform/Registry.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Copies the program folder beside the build (without its records) and loads it as start-up
// does; empty when there is none.
QString openSampleCopy(const QTemporaryDir& dir)
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString from = QDir(QFileInfo(exe).absolutePath() + QStringLiteral("/../app")).canonicalPath();
    if (from.isEmpty() || !QFile::exists(from + QStringLiteral("/ver.txt")))
        return {};
    const QString to = dir.filePath(QStringLiteral("app"));
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString relative = f.mid(from.size());
        if (relative.startsWith(QStringLiteral("/ksdata/")))
            continue;
        QDir().mkpath(QFileInfo(to + relative).absolutePath());
        QFile::copy(f, to + relative);
    }
    QDir().mkpath(to + QStringLiteral("/ksdata"));
    resetSessionState();
    sessionState().programFolder = to;
    sessionState().exeName = QStringLiteral("webeditor_trainer");
    IniRegistry registry(dir.filePath(QStringLiteral("registry.ini")));
    readInfo(registry);
    return to;
}

void buildAndUnload()
{
    benchmark::DoNotOptimize(WindowInstance<FrmFengmian>::get());
}

void unloadHome()
{
    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Start-up: nothing of the page decoded before.
void BM_HomeBuildAtStart(benchmark::State& state)
{
    QTemporaryDir dir;
    if (openSampleCopy(dir).isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        pictures::PictureCache::shared().clear();
        linecache::clear();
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
    if (openSampleCopy(dir).isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    const SessionState home = sessionState();
    pictures::PictureCache::shared().clear();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
