#pragma once

#include "engine/input/RawInputState.h"

namespace engine {

// Where input comes from: a scripted timeline in tests and headless runs, a window's keyboard and
// mouse in a live program. Sampled once per frame with the game time and frame number.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual RawInputState Sample(double time, int frame) = 0;
};

// Nothing is ever pressed.
class NullInputSource final : public InputSource {
public:
    RawInputState Sample(double, int) override { return {}; }
};

}  // namespace engine
