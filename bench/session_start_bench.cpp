// Starting an exam: writing the question set of a 40-question paper from the bank's unit files
// and starting the session on it (paths, first-step table, marks), without windows.
#include "core/SessionState.h"
#include "formats/BankIndex.h"
#include "formats/QuestionList.h"
#include "formats/TextFile.h"
#include "home/SessionLaunch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <system_error>

namespace {

struct NoWindows : SessionLaunchWindows {
    void unloadHomePage() override {}
    void showLogon() override {}
    void showPanelAndEditor() override {}
    void tell(const QString&, const QString&) override {}
};

// The staged program folder beside the build's bench folder.
QString sampleProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return QString::fromStdString((exe.parent_path().parent_path() / "app").string());
}

// A bank to start from, in a temporary program folder (the set files are written there).
// The sample bank's index and unit files when it has a fixed paper; otherwise a bank of the
// same shape: 12 units of 8 questions with 1 to 6 steps of 200-character lines.
struct BenchBank {
    QTemporaryDir dir;
    QString paper;
    int units = 0;
    QString source;

    BenchBank()
    {
        QDir().mkpath(dir.filePath("ksdata"));
        QDir().mkpath(dir.filePath("data"));
        if (!copySample())
            makeFixture();
        textfile::write(dir.filePath("ksdata/288862.mxy"), {paper.mid(8, 12)});
    }

    QString dataPath() const { return dir.filePath("data") + "/"; }

    bool copySample()
    {
        const QString program = sampleProgramFolder();
        QDir data(program);
        for (const QString& entry : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!QFile::exists(program + "/" + entry + "/288891.mxy"))
                continue;
            try {
                const BankIndex index = bankfiles::readBankIndex(program + "/" + entry + "/");
                if (index.paperCount() < 1 || questionlist::listCount(index.paper(0)) < 40)
                    continue;
                paper = index.paper(0);
                units = index.unitCount();
                for (int u = 0; u < units && u < 20; ++u) {
                    for (int nn : {20 + u, 70 + u}) {
                        const QString name = QString("2888%1.mxy").arg(nn);
                        QFile::copy(program + "/" + entry + "/" + name, dataPath() + name);
                    }
                }
                source = "sample bank";
                return true;
            } catch (...) {
            }
        }
        return false;
    }

    void makeFixture()
    {
        units = 12;
        for (int u = 0; u < units; ++u) {
            QStringList q, s;
            for (int n = 1; n <= 8; ++n) {
                const int steps = 1 + (u + n) % 6;
                q << QString("%1%2%3 任务文本：设置页面属性|并保存").arg(u, 2, 10, QChar('0')).arg(n, 2, 10, QChar('0')).arg(steps, 2, 10, QChar('0'));
                for (int k = 1; k <= steps; ++k)
                    s << QString("00000EE0001l10001").leftJustified(200, '0');
            }
            textfile::write(dataPath() + QString("2888%1.mxy").arg(70 + u), q);
            textfile::write(dataPath() + QString("2888%1.mxy").arg(20 + u), s);
        }
        for (int i = 0; i < 40; ++i)
            paper += questionlist::codeText(i % units, i / units + 1);
        source = "fixture bank";
    }
};

void BM_StartFixedPaper(benchmark::State& state)
{
    BenchBank bank;
    resetSessionState();
    SessionState& s = sessionState();
    s.programFolder = bank.dir.path();
    s.dataPath = bank.dataPath();
    s.unitCount = int16_t(bank.units);
    NoWindows windows;
    const launch::Plan plan = launch::fixedPaper(0, bank.paper);
    for (auto _ : state) {
        if (!launch::launchSession(plan, windows)) {
            state.SkipWithError("the paper could not be started");
            break;
        }
        benchmark::DoNotOptimize(s.firstStepLine[39]);
    }
    state.SetLabel(bank.source.toStdString());
}
BENCHMARK(BM_StartFixedPaper)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
