#pragma once
// The one way the program ends: at once, with nothing saved and no window closed first
// (a second copy at start, a bank of another module, the home page's exit, an update).

#include <functional>

// Ends the program. The program's own handler never returns; a test's handler does, so a
// caller returns straight after the call and checks programEnding() where a routine goes on.
void endProgram();

// True once endProgram() has been called (until the handler is replaced).
bool programEnding();

// Replaces the handler (tests); an empty function restores the real one. Clears programEnding().
void setEndProgramHandler(std::function<void()> handler);
