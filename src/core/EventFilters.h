#pragma once
// The program's application-wide event filters, installed by one function (install) in one
// order. Each sees the events of every object before the object does; Qt runs the filter
// installed last first, so they are installed from the last to run to the first. They run:
//  1. the input gates (platform/InputGate): while one is open, drop the input meant for any
//     window but the one it lets through;
//  2. the press guard (PressGuard): drops the presses, releases and keys its rules refuse;
//  3. the stacking record (WindowStacking): notes the shows, hides, minimising and activations
//     of the windows, keeps the windows that block the others on top (the presses into the
//     program, which order the windows again, it reads from the X server itself, before the
//     toolkit: a press on a window a modal one blocks never reaches an application filter);
//  4. the window rules (WindowRules): act on the windows' shows, activations and state changes;
//  5. the pointer stand-ins (PointerStandIn): follow the pointer changes in a window, and the
//     pointer leaving, while a widget put away under the pointer stands in.
// The filters that drop input come first, so that input dropped goes no further: a gate drops it
// as it reaches the window, before any widget, so the press guard (which judges what reaches
// widgets) never counts a press or a release a gate dropped, whichever runs first. The others
// drop nothing.

namespace eventfilters {

// Installs the filters on the application, in their order; later calls do nothing. The start
// calls it (windowrules::install). So do the first uses of the press guard's reading time, of a
// pointer stand-in and of the stacking record, for a program (a test, a bench) that did not: they
// still run in their order. An input gate opened before any of these installs its own filter
// (platform/InputGate, which cannot reach this one); install() moves it to its place.
void install();

} // namespace eventfilters
