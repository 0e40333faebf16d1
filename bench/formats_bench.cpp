// Reading speed of the bank's text formats.
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/NumericValue.h"
#include "formats/QuestionList.h"
#include "formats/ReviewedBook.h"

#include <benchmark/benchmark.h>

static void BM_DecodeCp936(benchmark::State& state)
{
    const QByteArray line = cp936::encode(QString(200, QChar(0x7F51)));
    for (auto _ : state)
        benchmark::DoNotOptimize(cp936::decode(line));
}
BENCHMARK(BM_DecodeCp936);

static void BM_NumericValue(benchmark::State& state)
{
    const QString text = QStringLiteral("  -12 34.5E2xyz");
    for (auto _ : state)
        benchmark::DoNotOptimize(numeric::value(text));
}
BENCHMARK(BM_NumericValue);

static void BM_UnpackLine(benchmark::State& state)
{
    const QString packed = digitpacked::packLine(QStringLiteral("网页制作考试练习系统"));
    for (auto _ : state)
        benchmark::DoNotOptimize(digitpacked::unpackLine(packed));
}
BENCHMARK(BM_UnpackLine);

// The session start's marks: a session's 500 questions looked up in a book of `range` codes.
// The set is built once, so the time grows with the book, not with book x questions.
static void BM_MarksOfASession(benchmark::State& state)
{
    QString book;
    for (int i = 0; i < state.range(0); ++i)
        book += questionlist::codeText(i / 99, i % 99 + 1);
    for (auto _ : state) {
        const questionlist::ListSet set = questionlist::listSet(book);
        int marked = 0;
        for (int code = 0; code < questionlist::MaxSessionCodes; ++code)
            marked += questionlist::setHas(set, 9900 - code) ? 1 : 0;
        benchmark::DoNotOptimize(marked);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MarksOfASession)->RangeMultiplier(4)->Range(64, MaxBookCodes)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
