// Reading speed of the bank's text formats.
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/NumericValue.h"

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

BENCHMARK_MAIN();
