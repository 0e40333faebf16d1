#pragma once
// The exam clock's tick: 50 minutes counted down once a minute in an exam; in any other
// session (a paper turned into practice by the answer peek among them) the clock only stops.
// No widgets here.

#include "core/SessionState.h"

#include <QString>

namespace panel {

constexpr int ExamMinutes = 50;

struct ClockTick {
    bool stop = false;      // not an exam: the clock only disables itself
    QString caption;        // "剩余n分钟" with the minutes before the decrement; 0 at the time-out
    int barWidth = 0;       // the used part of the bar frame's width (all of it at the time-out)
    int minutesAfter = 0;   // minutesLeft after the tick
    bool timeOut = false;   // minutesLeft reached 0: stop, then the time-out message
};

// Width of the time bar inside a frame of frameWidth: frameWidth x (50 - minutesLeft) / 50,
// computed in single precision and rounded to whole pixels.
int clockBarWidth(int frameWidth, int minutesLeft);

ClockTick clockTick(SessionKind kind, int minutesLeft, int barFrameWidth);

} // namespace panel
