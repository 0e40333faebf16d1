#pragma once
// The program's clock: the current local date and time as the program reads it (session log,
// time stamps, the score report's time). Tests set a clock of their own (start-up through
// program::WiringSeams).

#include <QDateTime>
#include <functional>

QDateTime localNow();

// Replaces the clock (tests); an empty function restores the system clock.
void setLocalClock(std::function<QDateTime()> clock);
