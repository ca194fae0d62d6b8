// The callbacks that the shell's timed operations take (onStart, onEnd, onMiddle, onFinished): no arguments,
// and any of them may be empty.
#pragma once

#include <functional>

namespace game {

using Callback = std::function<void()>;

inline void Zavolaj(const Callback& f) {
    if (f) f();
}

}  // namespace game
