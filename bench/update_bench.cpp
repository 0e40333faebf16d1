// The bank update from the user's 是 to the first file request, for lists of 10 000, 20 000
// and 40 000 files: reading the list, planning every file (its local stamp included) and
// beginning the set of the version. The window takes no input meanwhile, so this time must grow
// in step with the list, not with its square. The network is the update's own seam: the
// manifest is answered at once, the first bank file's request ends the timing and cancels the
// rest.
#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "formats/TextFile.h"
#include "update/BankUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray manifestOf(int files)
{
    QStringList lines{QStringLiteral("202612150800")};
    lines.reserve(files + 1);
    for (int k = 0; k < files; ++k)
        lines << QStringLiteral("D202612150800f%1").arg(k, 6, 10, QLatin1Char('0'));
    return textfile::encodeLines(lines);
}

void BM_YesToFirstRequest(benchmark::State& state)
{
    const QByteArray manifest = manifestOf(int(state.range(0)));
    QTemporaryDir dir;
    for (const char* sub : {"wydata", "ksdata", "examdata"})
        QDir().mkpath(dir.filePath(QString::fromLatin1(sub)));
    textfile::write(dir.filePath(QStringLiteral("wydata/288895.mxy")), {QStringLiteral("202601010000")});

    Clock::time_point yes, firstRequest;
    bool requested = false;
    bankupdate::Services& sv = bankupdate::services();
    sv.httpGet = [&](const QString&, int16_t) { return QString::fromLatin1(manifest.left(12)); };
    sv.download = [&](const QString& address, const QString& localPath, const DownloadLimits&, const DownloadWatch&) {
        DownloadResult r;
        if (address.endsWith(QStringLiteral("288895.txt"))) {
            QFile f(localPath);
            r.ok = f.open(QIODevice::WriteOnly) && f.write(manifest) == manifest.size();
            return r;
        }
        if (!requested) {
            firstRequest = Clock::now();
            requested = true;
        }
        r.failure = DownloadResult::Failure::Status;
        r.status = 404;
        return r;
    };
    sv.askYesNo = [&](const QString&, const QString&) {
        yes = Clock::now();
        return true;
    };
    sv.tell = [](const QString&, const QString&) {};
    setEndProgramHandler([] {});
    errors::setReportHook([](const QString&, int, const QString&) {});

    for (auto _ : state) {
        resetSessionState();
        SessionState& s = sessionState();
        s.programFolder = dir.path();
        s.dataPath = dir.filePath(QStringLiteral("wydata")) + QLatin1Char('/');
        s.moduleName = QStringLiteral("wy");
        s.bankVersion = QStringLiteral("202601010000");
        requested = false;
        bankupdate::WindowHooks hooks;
        hooks.cancelled = [&] { return requested; };
        const bankupdate::Outcome outcome = bankupdate::TKUP(hooks);
        if (outcome != bankupdate::Outcome::Cancelled || !requested) {
            state.SkipWithError("the update did not reach its first file request");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstRequest - yes).count());
    }
    state.counters["files"] = double(state.range(0));
    bankupdate::resetServices();
    setEndProgramHandler({});
    errors::setReportHook({});
}
BENCHMARK(BM_YesToFirstRequest)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
