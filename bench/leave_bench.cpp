// The return from a practice to the home page, the whole way the candidate's leave button
// takes it: the session saved, the editor and the question panel unloaded, the home page built
// and shown, its return timer (TimFH, 100 ms) opening the unit tab again, and the page painted
// (on an X server, until the server has its frame). Each iteration starts unit 7's practice
// from the home page and shows its first steps (not timed), as a session does before the leave.
// Time: process CPU (helper threads included) and wall time, which holds TimFH's 100 ms.
#include "BankWalk.h"
#include "BenchMain.h"
#include "ProfileControl.h"

#include "core/ErrorGuard.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "home/FrmFengmian.h"
#include "home/ProgramWiring.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"

// The road's own settling and teardown, shared with the tests that run it.
#include "../tests/home/MainRoadTeardown.h"

#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using mainroad::settle;

FrmFengmian* home()
{
    return WindowInstance<FrmFengmian>::get();
}

void BM_LeaveToHome(benchmark::State& state)
{
    QTemporaryDir dir;
    if (benchwalk::openSampleCopy(dir).isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    errors::setReportHook([](const QString&, int, const QString&) {});
    setEndProgramHandler([] {});
    program::WiringSeams seams;
    seams.screen = [] { return QRect(0, 0, 1024, 768); };
    program::wireWindows(seams);
    home()->show();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        // Unit 7's practice: unit tab, unit 7, all its questions, start.
        for (int button : {16, 56, 37, 20})
            home()->ClickBotn_Click(button);
        settle();
        if (!FrmTm::isLoaded() || !FrmMain::isLoaded()) {
            state.SkipWithError("the practice did not start");
            break;
        }
        FrmTm::get()->TimerREDO.onTick();
        FrmMain* editor = FrmMain::get();
        editor->engine().Timer2_Tick();
        benchx::waitExposed(*editor);
        for (int step = 0; step < 4; ++step) {
            editor->engine().doNext();
            benchx::present(*editor);
            QApplication::processEvents();
            benchwalk::waitForPrepared(300);
        }
        settle();
        benchx::sync();
        state.ResumeTiming();
        benchprofile::on();

        exitLianXi();
        // Back when the page is on the screen, painted, and its return timer has run.
        const bool back = benchx::runUntil([] {
            return WindowInstance<FrmFengmian>::isLoaded() && home()->isVisible() && home()->windowHandle() &&
                   home()->windowHandle()->isExposed() && !home()->TimFH->isEnabled();
        });
        QApplication::processEvents();
        benchx::sync();

        benchprofile::off();
        state.PauseTiming();
        if (!back || FrmMain::isLoaded()) {
            state.SkipWithError("the leave did not reach the home page");
            break;
        }
        settle();
        state.ResumeTiming();
    }
    mainroad::tearDown();
}
BENCHMARK(BM_LeaveToHome)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchx::runBenchmarks(argc, argv);
}
