/*
 * Reports a speed factor of exactly zero as a data problem, which Awake logs and IsInert tests;
 * negative factors pass.
 */
#include "game/obstacles/FlipPlatform.h"

namespace game {

void FlipPlatform::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> FlipPlatform::FindDataProblem() const {
    if (speedMultiplier == 0.0f) {
        return ObstacleDataProblem{"speedMultiplier", "must not be 0 (leaving the surface divides by it)"};
    }
    return std::nullopt;
}

}  // namespace game
