// The wrapping rule's cost where the user waits for it: the longest task text of the sample
// bank broken into the lines of the question panel's task box (its font and text width), the
// work of every question load and of 重做本题 when the text is not yet remembered.
#include "BankWalk.h"
#include "BenchMain.h"

#include "core/Twips.h"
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

void BM_BreakLongestTaskAtPanelWidth(benchmark::State& state)
{
    const QString task = longestTask();
    if (task.isEmpty()) {
        state.SkipWithError("no sample program beside the build");
        return;
    }
    // The panel's task box as the panel makes it at the design scale.
    QPlainTextEdit box;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(11);
    box.setFont(font);
    box.setGeometry(twips::rect(panel::taskTextRect().left(), panel::taskTextRect().top(), panel::taskTextRect().width(),
                                panel::taskTextRect().height()));
    const double width = taskbox::textWidth(&box, false);
    const QFontMetricsF fm(box.font());
    const textlines::Advance advance = [&fm](QStringView piece) { return fm.horizontalAdvance(piece.toString()); };
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList l = textlines::breakLines(task, width, advance);
        lines = l.size();
        benchmark::DoNotOptimize(l);
    }
    state.SetLabel(QStringLiteral("%1 characters, %2 lines at %3 px").arg(task.size()).arg(lines).arg(width).toStdString());
}
BENCHMARK(BM_BreakLongestTaskAtPanelWidth)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchx::runBenchmarks(argc, argv);
}
