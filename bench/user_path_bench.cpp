// The bench of record for what the user waits for: the whole program (home page, question
// panel and editor, wired as the program wires them) on the sample bank, on a real X server,
// each click pressed through XTest and timed to the frame the X server took (DAMAGE events,
// bench/DamageProbe.h). Beside it, in the same run, the floor: a window of the same toolkit
// that shows another 800 x 600 picture on each click, timed the same way.
//
//   bench_user_path_bench --xvfb=:N [--openbox] [--cycles=5] [--redo=3] [--floor=4]
//
// One cycle, as a candidate practises unit 7: the practice started from the home page (not
// timed), steps 1->2 and 2->3 of question 1 (first visits in the first cycle; in later cycles
// the first steps after a return), then `redo` times 重做本题 and the two steps again (the
// first step after 重做本题, and a warm step: the whole picture changes to one seen before),
// then 下一题 (the next question loaded: to the last damage, holding the panel's load timer, CPU
// at that point), then 退出练习 to the home page painted (to the last damage, holding the page's
// return timer, CPU at that point). Before each cycle, `floor` clicks on the floor window.
//
// Each click prints one line `sample <kind> <frame ms> <process CPU ms> <GUI-thread CPU ms>
// <settled ms> <process CPU to settled ms>`, and the run ends with min / median / p90 of each
// kind and the ratio of its median to the floor's. bench/user_path_series.sh runs old and new
// builds interleaved and pools the samples. To profile some kinds of click only:
//   mkfifo ctl ack; BENCH_PERF_CONTROL=ctl,ack BENCH_PROFILE_KINDS=warm
//     perf record --control fifo:ctl,ack -D -1 -g -- bench_user_path_bench --xvfb=:N
#ifndef BENCH_X11
#include <cstdio>
int main()
{
    std::fprintf(stderr, "this build of the benches has no X support (libx11-dev, libxtst-dev)\n");
    return 2;
}
#else
#include "BankWalk.h"
#include "DamageProbe.h"
#include "ProfileControl.h"
#include "XDisplay.h"

#include "core/ErrorGuard.h"
#include "core/PictureCache.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/VemoButton.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"
#include "home/FrmFengmian.h"
#include "home/ProgramWiring.h"
#include "session/FrmTm.h"

#include "../tests/home/MainRoadTeardown.h"
#include "../tests/support/InSight.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using benchprobe::Click;

// The floor: another whole picture on each click, nothing else.
class FloorWindow : public QWidget {
public:
    FloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(800, 600);
        for (int i = 0; i < 3; ++i) {
            QImage image(800, 600, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 110, 60, 230));
            QPainter p(&image);
            for (int y = 0; y < 600; y += 24)
                p.drawText(8, y + 16, QStringLiteral("floor picture %1, line %2 ").arg(i).arg(y / 24).repeated(6));
            p.end();
            pictures_.push_back(QPixmap::fromImage(image));
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        shown_ = (shown_ + 1) % int(pictures_.size());
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, pictures_[size_t(shown_)]);
    }

private:
    std::vector<QPixmap> pictures_;
    int shown_ = 0;
};

FrmFengmian* home()
{
    return WindowInstance<FrmFengmian>::get();
}

// Runs the event loop for ms (the candidate reading).
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool exposed(QWidget* w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// The clicks timed to the last damage: what they show comes after a timer of their own.
bool settles(const std::string& kind)
{
    return kind == "leave" || kind == "next";
}

struct Bench {
    benchprobe::DamageProbe probe;
    std::map<std::string, std::vector<Click>> samples;

    // Clicks the middle of target while the program's event loop runs, as exec() would.
    // With `face`, the first damage on the target's own rectangle is reported too, as the kind
    // "<kind>_face".
    Click click(const char* kind, QWidget* target, const QRect& area, int quietMs, bool face = false)
    {
        const QPoint at = target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2));
        const QRect faceRect = face ? QRect(target->mapToGlobal(QPoint(0, 0)), target->size()) : QRect();
        QEventLoop loop;
        Click c;
        // With BENCH_PERF_CONTROL (ProfileControl.h), the clicks whose kind contains
        // BENCH_PROFILE_KINDS are profiled.
        // The profile runs from the press to the frame; for the leave and the next question
        // (whose CPU is read when the screen has settled), to the last damage.
        const bool profiled = std::strstr(kind, qgetenv("BENCH_PROFILE_KINDS").constData()) != nullptr;
        const bool toSettled = settles(kind);
        bool profiling = false;
        const auto start = [&] {
            if (profiled) {
                benchprofile::on();
                profiling = true;
            }
        };
        const auto stop = [&] {
            if (profiling) {
                benchprofile::off();
                profiling = false;
            }
        };
        std::thread probeThread([&] {
            c = probe.click(at.x(), at.y(), area, 150, quietMs, 10000, start, toSettled ? std::function<void()>() : stop,
                            faceRect);
            stop();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        probeThread.join();
        samples[kind].push_back(c);
        std::printf("sample\t%s\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n", kind, c.frameMs, c.processCpuMs, c.guiCpuMs,
                    c.settledMs, c.processCpuSettledMs, c.guiCpuSettledMs);
        if (face && c.faceMs > 0) {
            const std::string faceKind = std::string(kind) + "_face";
            Click f;
            f.framed = true;
            f.frameMs = f.settledMs = c.faceMs;
            samples[faceKind].push_back(f);
            std::printf("sample\t%s\t%.3f\t0\t0\t%.3f\t0\t0\n", faceKind.c_str(), c.faceMs, c.faceMs);
        }
        std::fflush(stdout);
        if (!c.framed)
            std::fprintf(stderr, "no frame after the click (%s)\n", kind);
        return c;
    }
};

bool step(Bench& b, const char* kind)
{
    FrmMain* editor = FrmMain::get();
    const int before = sessionState().currentStep;
    if (!testsupport::inSight(editor->Label1)) {
        std::fprintf(stderr, "step %d is not a click on the hot spot\n", before);
        return false;
    }
    b.click(kind, editor->Label1, editor->frameGeometry(), 300);
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
        const EditorScene& sc = editor->engine().scene;
        std::fprintf(stderr, "step %d: %s", int(sessionState().currentStep), qPrintable(sc.picture.section('/', -1)));
        for (int k = 1; k <= 5; ++k)
            if (sc.image(k)->visible)
                std::fprintf(stderr, " +%s", qPrintable(sc.image(k)->picture.section('/', -1)));
        std::fprintf(stderr, "; cache %s\n", qPrintable(benchwalk::cacheFigures()));
    }
    if (sessionState().currentStep != before + 1) {
        std::fprintf(stderr, "the click did not advance step %d (%s)\n", before, kind);
        return false;
    }
    return true;
}

double percentile(std::vector<double> v, double p)
{
    return benchwalk::percentile(std::move(v), p);
}

} // namespace

int main(int argc, char** argv)
{
    int cycles = 5, redo = 3, floorClicks = 4;
    benchx::choosePlatform(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cycles=", 9) == 0)
            cycles = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--redo=", 7) == 0)
            redo = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--floor=", 8) == 0)
            floorClicks = std::atoi(argv[i] + 8);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!benchx::onX()) {
        std::fprintf(stderr, "usage: %s --xvfb=:N [--openbox] [--cycles=N] [--redo=N] [--floor=N]\n", argv[0]);
        return 2;
    }
    Bench b;
    if (!b.probe.open(benchx::server().display.constData()))
        return 2;
    QTemporaryDir dir;
    if (benchwalk::openSampleCopy(dir).isEmpty()) {
        std::fprintf(stderr, "no sample program beside the build\n");
        return 2;
    }
    errors::setReportHook([](const QString&, int, const QString&) {});
    setEndProgramHandler([] {});
    program::wireWindows();
    home()->show();
    benchx::runUntil([] { return exposed(home()); });
    idle(1000);

    FloorWindow floor;
    floor.move(home()->pos());
    int failures = 0;
    for (int cycle = 0; cycle < cycles && failures == 0; ++cycle) {
        floor.show();
        floor.raise();
        floor.activateWindow();
        benchx::runUntil([&] { return exposed(&floor); });
        idle(300);
        for (int i = 0; i < floorClicks; ++i)
            b.click("floor", &floor, floor.frameGeometry(), 200);
        floor.hide();
        idle(300);

        // Unit 7's practice from the home page: unit tab, unit 7, all its questions, start.
        for (int button : {16, 56, 37, 20})
            home()->ClickBotn_Click(button);
        if (!benchx::runUntil([] { return FrmMain::isLoaded() && FrmTm::isLoaded() && exposed(FrmMain::get()) &&
                                          exposed(FrmTm::get()) && testsupport::inSight(FrmMain::get()->Label1); })) {
            std::fprintf(stderr, "the practice did not start\n");
            return 1;
        }
        idle(1500);
        const bool first = cycle == 0;
        if (!step(b, first ? "first_visit_1to2" : "after_return_1to2"))
            ++failures;
        idle(500);
        if (!failures && !step(b, first ? "first_visit_2to3" : "after_return_2to3"))
            ++failures;
        for (int r = 0; r < redo && !failures; ++r) {
            idle(500);
            b.click("redo", FrmTm::get()->button(panel::Command::Redo), FrmMain::get()->frameGeometry(), 300, true);
            idle(500);
            if (sessionState().currentStep != 1 || !step(b, "warm_after_redo_1to2"))
                ++failures;
            idle(500);
            if (!failures && !step(b, "warm_2to3"))
                ++failures;
        }
        if (failures)
            break;
        idle(500);
        const QRect screen(0, 0, 1 << 14, 1 << 14);
        b.click("next", FrmTm::get()->button(panel::Command::Next), screen, 300);
        if (sessionState().currentQuestion != 2) {
            std::fprintf(stderr, "下一题 did not load question 2\n");
            ++failures;
            break;
        }
        idle(500);
        const int decodes = pictures::PictureCache::shared().decodeCount();
        const int unpacks = pictures::PictureCache::shared().unpackCount();
        b.click("leave", FrmTm::get()->button(panel::Command::Leave), screen, 1000);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "leave: %d pictures decoded, %d unpacked; cache %s\n",
                         pictures::PictureCache::shared().decodeCount() - decodes,
                         pictures::PictureCache::shared().unpackCount() - unpacks, qPrintable(benchwalk::cacheFigures()));
        if (!benchx::runUntil([] { return WindowInstance<FrmFengmian>::isLoaded() && exposed(home()) && !FrmMain::isLoaded(); })) {
            std::fprintf(stderr, "the leave did not reach the home page\n");
            return 1;
        }
        idle(500);
    }

    const double floorMed = percentile([&] {
        std::vector<double> v;
        for (const Click& c : b.samples["floor"])
            v.push_back(c.frameMs);
        return v;
    }(), 0.5);
    std::printf("\n%-22s %4s  %-22s %-22s %-22s %s\n", "kind", "n", "frame min/med/p90 ms", "process CPU min/med/p90",
                "GUI CPU min/med/p90", "frame med / floor");
    for (const auto& [kind, clicks] : b.samples) {
        const bool leave = settles(kind);
        std::vector<double> wall, cpu, gui;
        for (const Click& c : clicks) {
            wall.push_back(leave ? c.settledMs : c.frameMs);
            cpu.push_back(leave ? c.processCpuSettledMs : c.processCpuMs);
            gui.push_back(leave ? c.guiCpuSettledMs : c.guiCpuMs);
        }
        auto three = [](const std::vector<double>& v) {
            char s[64];
            std::snprintf(s, sizeof s, "%.2f/%.2f/%.2f", percentile(v, 0), percentile(v, 0.5), percentile(v, 0.9));
            return std::string(s);
        };
        std::printf("%-22s %4zu  %-22s %-22s %-22s %.2f\n", kind.c_str(), clicks.size(), three(wall).c_str(),
                    three(cpu).c_str(), three(gui).c_str(), floorMed > 0 ? percentile(wall, 0.5) / floorMed : 0.0);
    }
    std::printf("(leave, next: to the last damage, the home page painted and its return timer run, the next question "
                "loaded after the panel's load timer)\n");
    mainroad::tearDown();
    return failures ? 1 : 0;
}
#endif
