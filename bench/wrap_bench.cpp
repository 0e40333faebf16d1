// The wrapping rule's cost where the user waits for it: the longest task text of the sample
// bank broken into the lines of the question panel's task box (its font and text width), as
// the program measures it (each piece's width in the font remembered once measured), the work
// of a question load whose lines are not yet remembered.
#include "BankWalk.h"
#include "BenchMain.h"

#include "core/Twips.h"
#include "core/WrappedLabel.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextLines.h"
#include "session/PanelGeometry.h"
#include "session/TaskBox.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

QString longestTask()
{
    const QString data = benchwalk::sampleDataPath();
    QString longest;
    for (int nn : benchwalk::questionSets(data))
        for (const QString& l : textfile::read(data + questionset::questionFileName(nn)).lines) {
            const QString task = QuestionLine(l).taskText();
            if (task.size() > longest.size())
                longest = task;
        }
    return longest;
}

// The panel's task box as the panel makes it at the design scale.
struct TaskBox {
    QPlainTextEdit box;
    TaskBox()
    {
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(11);
        box.setFont(font);
        const QRectF r = panel::taskTextRect();
        box.setGeometry(twips::rect(r.left(), r.top(), r.width(), r.height()));
    }
};

void breakLongestTask(benchmark::State& state, bool remembered)
{
    const QString task = longestTask();
    if (task.isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    const TaskBox t;
    const double width = taskbox::textWidth(&t.box, false);
    const QFontMetricsF fm(t.box.font());
    const textlines::Advance advance = remembered ? advanceIn(t.box.font()) : textlines::Advance([&fm](QStringView piece) {
        return fm.horizontalAdvance(piece.toString());
    });
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList l = textlines::breakLines(task, width, advance);
        lines = l.size();
        benchmark::DoNotOptimize(l);
    }
    state.SetLabel(QStringLiteral("%1 characters, %2 lines at %3 px").arg(task.size()).arg(lines).arg(width).toStdString());
}

// As the program wraps: the pieces' widths in the panel's font remembered.
void BM_BreakLongestTaskAtPanelWidth(benchmark::State& state)
{
    breakLongestTask(state, true);
}
BENCHMARK(BM_BreakLongestTaskAtPanelWidth)->Unit(benchmark::kMicrosecond);

// A text none of whose pieces was measured before: each piece shaped once.
void BM_BreakLongestTaskFirstSeen(benchmark::State& state)
{
    breakLongestTask(state, false);
}
BENCHMARK(BM_BreakLongestTaskFirstSeen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchx::runBenchmarks(argc, argv);
}
