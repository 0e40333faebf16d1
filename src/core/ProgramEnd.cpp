#include "ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct EndState {
    std::function<void()> handler;
    bool ending = false;
};

EndState& state()
{
    static EndState s;
    return s;
}

} // namespace

void endProgram()
{
    EndState& s = state();
    s.ending = true;
    if (s.handler) {
        s.handler();
        return;
    }
    // At once: no event loop turn, no window events, no saving. The kernel drops the
    // single-instance lock with the process.
    std::fflush(nullptr);
    std::_Exit(0);
}

bool programEnding()
{
    return state().ending;
}

void setEndProgramHandler(std::function<void()> handler)
{
    state().handler = std::move(handler);
    state().ending = false;
}
