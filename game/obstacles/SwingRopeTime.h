#pragma once

#include "engine/core/Runtime.h"

namespace game {

// The length of the current frame, also when read inside a physics callback (where the engine's
// delta time is the fixed step). The swing and rope rides step once per frame, and the swing's
// stop-time prediction, made when a runner grabs the bar during a physics step, must use the same
// step as the live swing it predicts.
inline float RideFrameTime() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().clock().deltaTime : 0.0f;
}

}  // namespace game
