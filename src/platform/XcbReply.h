#pragma once
// An X server's reply (xcb), freed when it goes out of scope.
#include <cstdlib>
#include <memory>

namespace xcbreply {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

} // namespace xcbreply
