#include "JudgeSupport.h"

#include "core/SessionState.h"
#include "formats/Columns.h"
#include "formats/NumericValue.h"
#include "formats/RunError.h"

#include <cmath>

namespace judging {

const QString& stepLine()
{
    return sessionState().currentStepLine;
}

QString columns(int from, int to)
{
    return columns::mid(stepLine(), from, to - from + 1);
}

int32_t valueOf(int from, int to)
{
    return whole32(numeric::value(columns(from, to))).value_or(0);
}

std::optional<int32_t> whole32(double v)
{
    try {
        return numeric::toInt32(v);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

std::optional<int16_t> whole16(double v)
{
    try {
        return numeric::toInt16(v);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

StepStamp StepStamp::now()
{
    const SessionState& s = sessionState();
    return {s.currentQuestion, s.currentStep, s.currentStepLine};
}

PointerShape pointerOf(const QString& spec, bool otherLettersAreFiles)
{
    const QString kind = spec.left(1);
    const QString digits = spec.mid(3, 2);
    if (kind == QLatin1String("S"))
        return {whole32(numeric::value(digits)).value_or(0), {}};
    if (kind == QLatin1String("M") || otherLettersAreFiles)
        return {99, sessionState().programFolder + QStringLiteral("/ico") + digits + QStringLiteral(".CUR")};
    return {};
}

} // namespace judging
