#pragma once
// How start-up joins the windows of the program: the home page's link, the session windows a
// started session is handed to, leaving and hand-in, the answer peek, the input-method menu and
// the demonstration player. The program calls it once before its start window; window tests of
// the whole program call it to run on the same wiring, with their own stand-ins where they
// need them.

#include <QDateTime>
#include <QRect>
#include <functional>

class EditorLink;
class HomePageLink;
class SessionLaunchWindows;

namespace program {

// What the wiring joins in place of the program's own; a member left empty takes the
// program's.
struct WiringSeams {
    // The home page that leaving a session shows again, and turns to the session's tab.
    HomePageLink* homePage = nullptr;
    // The editor the question panel drives.
    EditorLink* editor = nullptr;
    // The windows a session started on the home page is handed to.
    SessionLaunchWindows* sessionWindows = nullptr;
    // The editor's screen (the primary screen's geometry).
    std::function<QRect()> screen;
    // The program's clock (see LocalClock.h): the local date and time the session log and the
    // score report read.
    std::function<QDateTime()> clock;
};

void wireWindows(const WiringSeams& seams = {});

// Undoes wireWindows: every link, hook and stand-in it set is empty again.
void unwireWindows();

} // namespace program
