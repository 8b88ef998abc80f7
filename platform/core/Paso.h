#pragma once

#include <exception>
#include <functional>

namespace torvex {

// One step of a sequence that goes on after a failure: each step reports its
// own failures, so what it throws is passed over here.
inline void paso(const std::function<void()> &f)
{
    if (!f)
        return;
    try {
        f();
    } catch (const std::exception &) {
    }
}

} // namespace torvex
