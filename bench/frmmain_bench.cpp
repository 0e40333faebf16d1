// Speed of one step transition in the editor window: a click on the hot spot, judged, the
// next step laid out and the window painted; next to it the same transition in the editor
// without its window (judge and layout only). The bank is written to a temporary folder:
// 12 questions of 10 click steps, each step with its own 800 x 600 background and a layer.
// Its pictures have been shown before: the warm case. Between two clicks the window's pending
// work runs (not timed), as it does while the candidate reads a step.
//
// BM_WindowFirstVisitWalk is the first-visit case on the sample bank's own PNG screens: a
// fresh picture cache, every step of every question set in order, each step timed from the
// accepted action (doNext, what a judge calls) or the question's load to the window painted
// (on an X server, to its frame taken by the server),
// with up to 300 ms of reading time after each step for the window's pending work and the
// cache's helper thread.
#include "BankWalk.h"
#include "BenchMain.h"

#include "editor/EditorEngine.h"
#include "editor/EditorJudges.h"
#include "editor/FrmMain.h"
#include "editor/PictureStore.h"
#include "editor/SceneView.h"

#include "core/SessionState.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kQuestions = 12;
constexpr int kSteps = 10;
constexpr int kSet = 21;

QString field5(int v)
{
    return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
}

QString stepLine(const QString& code, int k)
{
    QString l(196, QLatin1Char('0'));
    auto put = [&](int col, const QString& t) { l.replace(col - 1, t.size(), t); };
    put(8, code);
    put(12, QStringLiteral("7100%1").arg(k, 2, 10, QLatin1Char('0')));
    put(18, field5(600 + k * 15) + field5(900) + QStringLiteral("710020"));
    put(66, field5(1200 + k * 150) + field5(2400) + field5(900) + field5(300));
    put(112, field5(6000) + field5(7000) + QStringLiteral("001"));
    return l;
}

// Writes the bank and points the session state at question 1 of it.
void writeBank(const QTemporaryDir& dir)
{
    const QString data = dir.path() + "/";
    for (int k = 0; k <= kSteps; ++k) {
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(k * 30 % 360, 40, 240));
        QPainter p(&img);
        p.fillRect(0, 0, 800, 50, QColor(0, 60, 160));
        p.drawText(40, 200, QStringLiteral("第 %1 步").arg(k));
        p.end();
        img.save(data + QStringLiteral("7100%1.mxy").arg(k, 2, 10, QLatin1Char('0')), "BMP");
    }
    QImage layer(300, 200, QImage::Format_RGB32);
    layer.fill(Qt::lightGray);
    layer.save(data + QStringLiteral("710020.mxy"), "BMP");
    QStringList steps, questions;
    for (int q = 0; q < kQuestions; ++q) {
        for (int k = 1; k < kSteps; ++k)
            steps << stepLine(QStringLiteral("0001"), k);
        steps << stepLine(QStringLiteral("9999"), kSteps);
        questions << QStringLiteral("0001%1题目%2").arg(kSteps, 2, 10, QLatin1Char('0')).arg(q + 1);
    }
    textfile::write(data + questionset::stepFileName(kSet), steps);
    textfile::write(data + questionset::questionFileName(kSet), questions);
    textfile::write(questionset::stepTextFilePath(data), {QStringLiteral("001单击此处")});

    resetSessionState();
    SessionState& s = sessionState();
    s.dataPath = data;
    s.scaleX = 1;
    s.scaleY = 1;
    s.fileOffset = kSet - SessionMode::unitPractice;
    beginSession(s, SessionMode::unitPractice, practice);
    s.guidesShown = true;
    buildSessionPaths(s);
    const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t i = 0; i < first.size(); ++i)
        s.firstStepLine[i] = first[i];
    s.questionCount = kQuestions;
    s.currentQuestion = 1;
    s.currentStep = 1;
}

// Back to the first step when the last one is reached (not timed).
template <class Restart>
void restartAtLastStep(benchmark::State& state, Restart restart)
{
    if (sessionState().currentStep < kSteps)
        return;
    state.PauseTiming();
    sessionState().currentQuestion = int16_t(sessionState().currentQuestion % kQuestions + 1);
    sessionState().currentStep = 1;
    restart();
    state.ResumeTiming();
}

void sendClick(QWidget* target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Event to next step drawn: a click on Label1, judged and laid out, then the window painted.
// On an X server the click is pressed on the server and the step ends with the frame taken
// by it; off screen the click is sent to the widget and the window repainted.
void BM_WindowStepTransition(benchmark::State& state)
{
    QTemporaryDir dir;
    writeBank(dir);
    FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
    FrmMain w;
    w.Show();
    benchx::waitExposed(w);
    w.engine().setData();
    for (auto _ : state) {
        restartAtLastStep(state, [&] { w.engine().setData(); });
        const int before = sessionState().currentStep;
        if (benchx::onX()) {
            // The pointer rests on the hot spot; the press and release come from the X server.
            state.PauseTiming();
            QApplication::processEvents();
            benchx::pointAt(w.Label1);
            state.ResumeTiming();
            benchx::clickAndPresent(w, [&] { return sessionState().currentStep != before; });
        } else {
            sendClick(w.Label1);
            w.repaint();
        }
        if (sessionState().currentStep != before + 1) {
            state.SkipWithError("the click did not advance the step");
            break;
        }
        // Reading time, not timed: the window's pending work runs, as between two clicks.
        state.PauseTiming();
        QApplication::processEvents();
        benchwalk::waitForPrepared(300);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    FrmMain::setScreenProbe({});
}
BENCHMARK(BM_WindowStepTransition)->Unit(benchmark::kMicrosecond);

// The same transition without a window: the judges and the layout only.
void BM_EngineStepTransition(benchmark::State& state)
{
    QTemporaryDir dir;
    writeBank(dir);
    FilePictureStore pictures;
    EditorEngine engine(pictures, nullptr);
    EditorJudges judges(engine);
    engine.setData();
    for (auto _ : state) {
        restartAtLastStep(state, [&] { engine.setData(); });
        const int before = sessionState().currentStep;
        judges.label1MouseDown(1, 0);
        judges.label1MouseUp(1, 0);
        if (sessionState().currentStep != before + 1) {
            state.SkipWithError("the click did not advance the step");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineStepTransition)->Unit(benchmark::kMicrosecond);

// First visits on the sample bank, each step timed once (one iteration walks the bank).
void BM_WindowFirstVisitWalk(benchmark::State& state)
{
    const QString data = benchwalk::sampleDataPath();
    if (data.isEmpty()) {
        state.SkipWithError("no sample bank beside the build");
        return;
    }
    const int readingMs = int(state.range(0));
    FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
    std::vector<double> firstVisit, warm, starts, all;
    double longestWait = 0;
    for (auto _ : state) {
        benchwalk::freshCaches();
        benchwalk::startSet(data, benchwalk::questionSets(data).front());
        FrmMain w;
        w.Show();
        benchx::waitExposed(w);
        benchwalk::WalkOptions options;
        options.readingMs = readingMs;
        const benchwalk::WalkResult r = benchwalk::walk(w, data, options);
        double total = 0;
        for (const benchwalk::StepVisit& v : r.steps) {
            total += v.ms;
            all.push_back(v.ms);
            if (v.questionStart)
                starts.push_back(v.ms);
            else if (v.newPictures > 0)
                firstVisit.push_back(v.ms);
            else
                warm.push_back(v.ms);
        }
        longestWait = std::max(longestWait, r.longestWaitMs);
        state.SetIterationTime(total / 1000.0);
    }
    FrmMain::setScreenProbe({});
    using benchwalk::percentile;
    auto put = [&](const char* name, const std::vector<double>& v) {
        state.counters[std::string(name) + "_n"] = double(v.size());
        state.counters[std::string(name) + "_min_ms"] = percentile(v, 0);
        state.counters[std::string(name) + "_med_ms"] = percentile(v, 0.5);
        state.counters[std::string(name) + "_max_ms"] = percentile(v, 1);
    };
    put("new_picture", firstVisit);
    put("no_new_picture", warm);
    put("question_start", starts);
    put("all", all);
    state.counters["reading_ms_given"] = readingMs;
    state.counters["reading_ms_used_max"] = longestWait;
}
BENCHMARK(BM_WindowFirstVisitWalk)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchx::runBenchmarks(argc, argv);
}
