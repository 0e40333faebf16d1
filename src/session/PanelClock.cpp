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
    t.minutesAfter = minutesLeft - 1;
    t.timeOut = t.minutesAfter == 0;
    // The last tick shows the time used up, under the time-out's message, not a minute left.
    const int shown = t.timeOut ? 0 : minutesLeft;
    t.caption = clockCaption(shown);
    t.barWidth = clockBarWidth(barFrameWidth, shown);
    return t;
}

} // namespace panel
