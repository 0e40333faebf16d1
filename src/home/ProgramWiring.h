#pragma once
// How start-up joins the windows of the program: the home page's link, the session windows a
// started session is handed to, leaving and hand-in, the answer peek, the input-method menu and
// the demonstration player. The program calls it once before its start window; window tests of
// the whole program call it to run on the same wiring.

namespace program {

void wireWindows();

} // namespace program
