#pragma once
// A large window destroyed leaves its memory free inside the process's heap, where glibc keeps
// it. This hands the free pages back to the system on the event loop's next turn, when the
// window's children are gone too: the session that follows the home page starts smaller.

namespace memory {

void handBackFreedSoon();

} // namespace memory
