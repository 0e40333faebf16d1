#include "PanelClock.h"

#include "PanelText.h"

#include <cmath>

namespace panel {

int clockBarWidth(int frameWidth, int minutesLeft)
{
    const float w = float(frameWidth) * float(ExamMinutes - minutesLeft) / float(ExamMinutes);
    return int(std::lround(w));
}

ClockTick clockTick(SessionKind kind, int minutesLeft, int barFrameWidth)
{
    ClockTick t;
    if (kind != SessionKind::Exam) {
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
