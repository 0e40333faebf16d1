#pragma once
// The current local date and time as the program reads it (session log, time stamps).
// Tests set a fixed clock.

#include <QDateTime>
#include <functional>

QDateTime localNow();

// Replaces the clock (tests); an empty function restores the system clock.
void setLocalClock(std::function<QDateTime()> clock);
