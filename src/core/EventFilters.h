#pragma once
// The program's application-wide event filters, installed in one place and in one order. Each
// sees the events of every object before the object does; Qt runs the filter installed last
// first, so they are installed from the last to run to the first. They run:
//  1. the input gates (platform/InputGate): while one is open, drop the input meant for any
//     window but the one it lets through;
//  2. the press guard (PressGuard): drops the presses, releases and keys its rules refuse;
//  3. the stacking record (WindowStacking): notes the shows, hides, minimising and activations
//     of the windows, and at a press into the program while the stacking may have changed
//     orders the program's windows again;
//  4. the window rules (WindowRules): act on the windows' shows, activations and state changes;
//  5. the pointer stand-ins (PointerStandIn): follow the pointer changes in a window, and the
//     pointer leaving, while a widget put away under the pointer stands in.
// The filters that drop input come first, so that input dropped goes no further: a gate drops it
// as it reaches the window, before any widget, so the press guard (which judges what reaches
// widgets) never counts a press or a release a gate dropped, whichever runs first. The others
// drop nothing; the stacking record orders the windows only for a press that goes on to act,
// not for one the gates or the guard dropped.

namespace eventfilters {

// Installs the filters on the application, in their order; later calls do nothing. The start
// calls it (windowrules::install), and so does the first use of a filter.
void install();

} // namespace eventfilters
