// Speed of the editor engine without a window: laying out one step from its line, and
// advancing through a whole question. Runs on the sample bank beside the build (build/app);
// without one, on a small bank of the same shape written to a temporary folder.
#include "editor/EditorEngine.h"
#include "editor/PictureStore.h"

#include "core/SessionState.h"
#include "formats/DigitPacked.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The folder the question set files are read from (ending in a slash), and the set number nn that
// names them.
struct Bank {
    QString dataPath;
    int setNumber = 0;
};

// Reads ver.txt in the app folder beside the build; its third line, unpacked and trimmed, names
// the data folder. Returns empty when ver.txt cannot be read or has fewer than three lines.
QString sampleDataPath()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString program = QFileInfo(exe).absolutePath() + QStringLiteral("/../app");
    const TextFile ver = textfile::read(program + QStringLiteral("/ver.txt"));
    if (!ver.ok() || ver.count() < 3)
        return {};
    return QDir(program).canonicalPath() + "/" + digitpacked::unpackLine(ver.line(3)).trimmed() + "/";
}

QString field5(int v)
{
    // Zero-padded to five digits, e.g. 600 gives "00600".
    return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
}

// A step line: code, background, two layers, hot spot, hint, 196 columns.
QString syntheticStep(const QString& code, int k)
{
    // Every column starts as '0'; put writes t from the 1-based column col, so put(8, code) fills
    // columns 8 to 11.
    QString l(196, QLatin1Char('0'));
    auto put = [&](int col, const QString& t) { l.replace(col - 1, t.size(), t); };
    put(8, code);
    // The background picture cycles through four names: k = 5 gives "710001".
    put(12, QStringLiteral("7100%1").arg(k % 4, 2, 10, QLatin1Char('0')));
    put(18, field5(600) + field5(900) + QStringLiteral("710010"));
    put(66, field5(1200 + k * 10) + field5(2400) + field5(900) + field5(300));
    put(112, field5(6000) + field5(7000) + QStringLiteral("001"));
    return l;
}

// A bank of 12 questions of 10 steps in a temporary folder, with its pictures.
Bank syntheticBank(QTemporaryDir& dir)
{
    const QString data = dir.path() + "/";
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int i = 0; i < 4; ++i)
        img.save(data + QStringLiteral("7100%1.mxy").arg(i, 2, 10, QLatin1Char('0')), "PNG");
    // The picture named by every step from column 28 on.
    img.save(data + QStringLiteral("710010.mxy"), "PNG");
    QStringList steps, questions;
    for (int q = 0; q < 12; ++q) {
        // Steps 3, 6 and 9 carry code A215, the others 0001; step 10 carries 9999. That makes 120
        // step lines for 12 questions.
        for (int k = 1; k < 10; ++k)
            steps << syntheticStep(k % 3 ? QStringLiteral("0001") : QStringLiteral("A215"), k);
        steps << syntheticStep(QStringLiteral("9999"), 10);
        questions << QStringLiteral("000110题目%1").arg(q + 1);
    }
    textfile::write(data + questionset::stepFileName(21), steps);
    textfile::write(data + questionset::questionFileName(21), questions);
    textfile::write(questionset::stepTextFilePath(data), {QStringLiteral("001单击此处")});
    return {data, 21};
}

// The first question set of the sample bank, else the synthetic one.
Bank benchBank(QTemporaryDir& dir)
{
    const QString data = sampleDataPath();
    if (!data.isEmpty()) {
        // The first set from 20 to 49 with both its step file and its question file is chosen.
        for (int nn = 20; nn <= 49; ++nn) {
            if (QFileInfo::exists(data + questionset::stepFileName(nn)) &&
                QFileInfo::exists(data + questionset::questionFileName(nn)))
                return {data, nn};
        }
    }
    return syntheticBank(dir);
}

void startSession(const Bank& bank)
{
    resetSessionState();
    SessionState& s = sessionState();
    s.dataPath = bank.dataPath;
    s.scaleX = s.scaleY = 1;
    // The offset counts from set 20: set 21 gives 1.
    s.fileOffset = int16_t(bank.setNumber - 20);
    beginSession(s, SessionMode::unitPractice, practice);
    buildSessionPaths(s);
    const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t i = 0; i < first.size(); ++i)
        s.firstStepLine[i] = first[i];
    // The list of first step lines holds one entry more than there are questions.
    s.questionCount = int16_t(first.size() - 1);
    s.currentQuestion = 1;
    s.currentStep = 1;
}

void BM_LayOutStep(benchmark::State& state)
{
    QTemporaryDir dir;
    const Bank bank = benchBank(dir);
    startSession(bank);
    FilePictureStore pictures;
    EditorEngine engine(pictures, nullptr);
    SessionState& s = sessionState();
    // The number of steps in question 1, from the distance between its first step line and the
    // next question's. At least 1, so the modulo below never divides by zero.
    const int steps = std::max(1, s.firstStepLine[1] - s.firstStepLine[0]);
    int step = 0;
    for (auto _ : state) {
        // Cycles through steps 1 to steps: with 10 steps, the 11th iteration is step 1 again.
        s.currentStep = int16_t(step % steps + 1);
        engine.setData();
        ++step;
    }
    state.SetLabel(QStringLiteral("set %1").arg(bank.setNumber).toStdString());
}
BENCHMARK(BM_LayOutStep)->Unit(benchmark::kMicrosecond);

void BM_WalkQuestion(benchmark::State& state)
{
    QTemporaryDir dir;
    const Bank bank = benchBank(dir);
    startSession(bank);
    FilePictureStore pictures;
    EditorEngine engine(pictures, nullptr);
    ManualTimer& timer3 = static_cast<ManualTimer&>(engine.Timer3());
    SessionState& s = sessionState();
    int64_t stepsLaidOut = 0;
    for (auto _ : state) {
        // Each iteration walks the question from its first step with a fresh status.
        s.currentStep = 1;
        s.questionStatus[0] = 0;
        engine.setData();
        ++stepsLaidOut;
        // The 200 bound caps a walk even if no step line ever reads as the last.
        for (int guard = 0; guard < 200 && !StepLine(s.currentStepLine).code().isLastStep(); ++guard) {
            const int before = s.currentStep;
            // A step with a tab spec waits for the tab to be clicked while Label1 is hidden; the
            // click is made here.
            if (!engine.scene.Label1.visible && StepLine(s.currentStepLine).tabSpec())
                engine.LblXXK_Click(engine.targetTab);
            // The hand-driven timer is ticked first; only when tick returns false does doNext
            // advance the step.
            if (!timer3.tick())
                engine.doNext();
            // A step that did not move would loop until the guard ran out, so the walk stops.
            if (s.currentStep == before)
                break;
            ++stepsLaidOut;
        }
    }
    // Rate and invert together report time per laid-out step rather than steps per second.
    state.counters["per_step"] =
        benchmark::Counter(double(stepsLaidOut), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(QStringLiteral("set %1").arg(bank.setNumber).toStdString());
}
BENCHMARK(BM_WalkQuestion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
