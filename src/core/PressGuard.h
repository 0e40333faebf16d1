#pragma once
// A window or page that has just appeared under the pointer does not take the rest of a quick
// run of clicks begun on what was there before. A click on a button that leaves a page (退出练习,
// 返回, 开始学习, a hand-in confirmation, a home tab) shows the next page at once, often with
// something of its own exactly where the button was; the second click of a double-click, made
// from habit, would otherwise press that (a notice banner's link, a list's start button, the
// final hand-in).
//
// The rule, one application-wide event filter for every window of the program:
//  - A run of clicks: presses each within the desktop's double-click interval of the one
//    before (QStyleHints::mouseDoubleClickInterval, measured on the events' own timestamps)
//    and within the drag distance of it (the larger of QStyleHints' double-click and drag
//    distances). Its first press is the one that may make something appear.
//  - A later press of the run is dropped, with its double-click, its moves while held and its
//    release, when it reaches another window than the run's first press did, or a widget that
//    itself, or one of whose parents, was shown since that press.
//  - A release whose press went elsewhere (the window under it appeared while the button was
//    held) is dropped too.
// A press after the interval, or away from the run's place, begins a new run and acts at once.
// Only spontaneous events (the window system's, and the test library's) are judged: events the
// program sends itself pass.

namespace pressguard {

// Installs the guard on the application, once; later calls do nothing.
void install();

// How close a press follows the one before to continue a run: the desktop's double-click
// interval (QStyleHints::mouseDoubleClickInterval) and a quarter of it more. A hand that means a
// double-click can run a little past the desktop's interval, and no one has read a page that
// appeared a few tenths of a second ago; a deliberate click on it comes later than that.
int runInterval();

} // namespace pressguard
