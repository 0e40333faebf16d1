/*
 * Implements the pointer movement rules that the header declares. roundEven rounds a half to the
 * even neighbour and saturates at the int32 limits, and clamp16 uses it to keep each step
 * component inside int16. aim turns the pointer and its target into a per-tick step, and the
 * player's menu timers use arrived to decide when stepping stops. The file also holds the arrow's
 * line tables, which the paint pass scales by sx and sy and adds to the pointer's position.
 */
#include "DemoMotion.h"

#include "formats/StepText.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace demo {

int32_t roundEven(double v)
{
    // NaN or infinity gives 0, since converting it to an integer would be undefined.
    if (!std::isfinite(v))
        return 0;
    // For example, 2.5 has remainder 0.5 and gives 2, while 3.5 has remainder -0.5 and gives 4.
    const double r = v - std::remainder(v, 1.0); // remainder rounds to the even neighbour
    // Out-of-range doubles saturate, because converting them to int32_t would be undefined.
    if (r > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

namespace {
int16_t clamp16(double v)
{
    const int32_t r = roundEven(v);
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return int16_t(r);
}
} // namespace

StepVector aim(int32_t px, int32_t py, int32_t tx, int32_t ty)
{
    StepVector v;
    const double dx = std::abs(double(tx) - px);
    const double dy = std::abs(double(ty) - py);
    // For example, from (0, 0) to (3000, 1500) the distance is about 3354, so stepLength is about
    // 223.6, stepX is 224 and stepY is 1500 * 223.6 / 3000, about 112.
    v.stepLength = std::sqrt(dx * dx + dy * dy) / 15;
    if (dx > dy) {
        v.stepX = clamp16(v.stepLength);
        v.stepY = clamp16(dy * v.stepLength / dx);
    } else if (dy > 0) {
        v.stepY = clamp16(v.stepLength);
        v.stepX = clamp16(dx * v.stepLength / dy);
    }
    // Signs are applied only at the end, because the magnitudes come from absolute distances.
    if (tx < px)
        v.stepX = int16_t(-v.stepX);
    if (ty < py)
        v.stepY = int16_t(-v.stepY);
    return v;
}

bool arrived(int32_t px, int32_t py, int32_t tx, int32_t ty, double stepLength)
{
    const double dx = double(px) - tx;
    const double dy = double(py) - ty;
    // A margin of 1.2 steps catches a last step that overshoots or undershoots the target.
    if (std::abs(dx) <= 1.2 * stepLength && std::abs(dy) <= 1.2 * stepLength)
        return true;
    return std::sqrt(dx * dx + dy * dy) < 120;
}

QPoint centre(const SceneControl& c)
{
    return QPoint(roundEven(c.left + c.width / 2), roundEven(c.top + c.height / 2));
}

uint32_t markerColour(const ActionCode& code)
{
    if (code.isDoubleClick())
        return 0x00FF00;
    if (code.isRightPress() || code.isContextMenu())
        return 0xFFFF00;
    return 0xFF0000;
}

QString typedTextOf(const StepLine& line, const QString& stepTextFilePath)
{
    const QString ref = line.expectedTextRef();
    if (steptext::isNone(ref))
        return {};
    return steptext::firstAlternative(steptext::lookup(stepTextFilePath, ref));
}

const ArrowLine kArrowOutline[8] = {
    {60, 0, 60, 240},    {60, 240, 120, 180}, {120, 180, 180, 300}, {150, 150, 225, 285},
    {165, 150, 240, 150}, {60, -15, 240, 165}, {195, 300, 225, 270}, {180, 300, 195, 300},
};
const ArrowLine kArrowFill[6] = {
    {75, 15, 75, 210},   {105, 45, 105, 180}, {135, 75, 135, 150},
    {165, 105, 165, 135}, {195, 120, 195, 135}, {135, 165, 210, 285},
};

} // namespace demo
