#pragma once
// Children shown and hidden by clicks, put out of sight instead of hidden.

#include <QRect>
#include <QWidget>

namespace windows {

// A child that a click shows and hides stays shown to Qt and is put away out of sight, beyond
// its parent's top-left corner, instead of hidden: Qt asks the X server where the pointer is
// whenever a child of a shown window is shown (for its enter and leave events), a round trip
// that would block the click. `place` brings it back with the geometry `at`; `placeOrPutAway`
// does one or the other; `isPutAway` says whether it is out of sight.
// Put away, the widget keeps its contents and cannot be clicked. It takes no focus: the focus
// it or a child held goes to its window, and its own focus policy is kept for `place` to give
// back. A pointer that rested on it takes the shape of what now lies where it lay (the widget
// at the middle of its old place), not waiting for the pointer to move, and keeps following it
// until the pointer moves (core/PointerStandIn.h).
// To Qt, and so to assistive tools, a put-away widget is still shown: `isVisible()` stays true
// (ask `isPutAway`), and accessibility lists it with its last text (a label's caption, a text
// box's value) at its far-off place.
void putAway(QWidget* widget);
void place(QWidget* widget, const QRect& at);
void placeOrPutAway(QWidget* widget, bool shown, const QRect& at);
bool isPutAway(const QWidget* widget);

} // namespace windows
