#pragma once
// A press acts on what the user saw when making it. One application-wide event filter for every
// window of the program asks what a press, a click or a key is for:
//
// A run of clicks. A window or page that has just appeared under the pointer does not take the
// rest of a quick run of clicks begun on what was there before. A click on a button that leaves
// a page (退出练习, 返回, 开始学习, a hand-in confirmation, a home tab) shows the next page at
// once, often with something of its own exactly where the button was; the second click of a
// double-click, made from habit, would otherwise press that (a notice banner's link, a list's
// start button, the final hand-in).
//  - A run of clicks: presses each within runInterval() of the one before (measured on the
//    events' own timestamps) and within the drag distance of it (the larger of QStyleHints'
//    double-click and drag distances). Its first press is the one that may make something
//    appear.
//  - A later press of the run is dropped, with its double-click, its moves while held and its
//    release, when it reaches another window than the run's first press did, or a widget that
//    itself, or one of whose parents, was shown since that press.
//  - A pop-up window (a menu, a list) belongs to the run that opened it: it is what the run's
//    click asked for (a right press opens the editor's menu at the pointer, a click on a title
//    of the drawn menu bar drops its menu just below), so a press on it acts.
//  - A release whose press went elsewhere (the window under it appeared while the button was
//    held) is dropped too, unless it lands on a pop-up.
// A press after the interval, or away from the run's place, begins a new run and acts at once.
//
// Reading time. A window that asks for one (keepReadingTime: the two hand-in confirmations,
// whose answer cannot be undone) takes no press until it has been on screen that long, counted
// from its own appearance, whatever came before it and whether or not a run of clicks is going
// on. Both rules apply; a press either drops is dropped.
//
// Keys. A key that went down before a window was shown does not act on that window: its
// auto-repeats and its release are dropped there (only a window shown since the key went down:
// one that was already up and becomes active again while the key is held takes them) (a Return held on the answer peek's question
// would otherwise reach the demonstration player that the question started, which stops on a
// Return, Space or Escape release). A key pressed while the window is up acts.
//
// Links. A later click of a run does not open again a link an earlier click of the same run
// opened (platform/LinkOpener asks runOfClicks()).
//
// Not covered:
//  - A run of clicks on a control that stays where it is (下一题 moves one question a click):
//    every click of the run is meant for what the user sees.
//  - Keys typed into a window that was already up: a key's first press always acts, and so do
//    the repeats of a key held while such a window becomes active again.
//  - Presses of a window's own frame, which the window manager handles.
//  - A wait during which one window alone takes input: platform/InputGate.
// Only spontaneous events (the window system's, and the test library's) are judged: events the
// program sends itself pass.

#include <QtGlobal>
#include <functional>

class QObject;
class QWidget;

namespace pressguard {

// The guard's application event filter, made once, when first asked for; it is installed with
// the program's other application filters, in their order (core/EventFilters).
QObject* filter();

// How close a press follows the one before to continue a run: the desktop's double-click
// interval (QStyleHints::mouseDoubleClickInterval) and a quarter of it more. A hand that means a
// double-click can run a little past the desktop's interval, and no one has read a page that
// appeared a few tenths of a second ago; a deliberate click on it comes later than that.
int runInterval();

// The window takes no press until it has been on screen for `ms` (or the desktop's double-click
// interval where that is longer), counted each time it is shown.
void keepReadingTime(QWidget* window, int ms);

// The press being handled, or the latest one: the run of clicks it belongs to (the number of
// the run's first press) and its own number. Both are 0 before the first press.
struct ClickInRun {
    quint64 run = 0;
    quint64 press = 0;
};
ClickInRun runOfClicks();

// The steady clock, in milliseconds, that places a window's appearance among the events' own
// times (the latest input's timestamp and the time passed since). Tests set one of their own;
// an empty function restores the real one.
void setClock(std::function<qint64()> now);

} // namespace pressguard
