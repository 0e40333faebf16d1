#include "PanelClock.h"

#include "PanelText.h"
#include "core/SessionState.h"

#include <cmath>

namespace panel {

int clockBarWidth(int frameWidth, int minutesLeft)
{
    const float w = float(frameWidth) * float(ExamMinutes - minutesLeft) / float(ExamMinutes);
    return int(std::lround(w));
}

bool clockCounts(int sessionMode)
{
    return sessionMode == fixedPaper || sessionMode == randomPaper;
}

ClockTick clockTick(int sessionMode, int minutesLeft, int barFrameWidth)
{
    ClockTick t;
    if (!clockCounts(sessionMode)) {
        t.stop = true;
        t.minutesAfter = minutesLeft;
        return t;
    }
    t.caption = clockCaption(minutesLeft);
    t.barWidth = clockBarWidth(barFrameWidth, minutesLeft);
    t.minutesAfter = minutesLeft - 1;
    t.timeOut = t.minutesAfter == 0;
    return t;
}

} // namespace panel
