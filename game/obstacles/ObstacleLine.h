#pragma once

#include "engine/math/Vector3.h"

namespace game {

// The foot of `point` on the line from `start` through `finish`, worked in the x–y plane of the
// course and placed from the start's 3-D position. Used by ladders and ziplines to hang a runner.
engine::Vector3 ClosestPointOnLineXY(const engine::Vector3& start, const engine::Vector3& finish,
                                     const engine::Vector3& point);

}  // namespace game
