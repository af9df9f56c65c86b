/*
 * Passes the area's speed and jump factors on to a runner, provided neither is zero; the same
 * check logs the first bad field on waking.
 */
#include "game/obstacles/ForceArea.h"

#include "game/obstacles/ObstacleRider.h"

namespace game {

void ForceArea::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> ForceArea::FindDataProblem() const {
    if (speedMultiplier == 0.0f) {
        return ObstacleDataProblem{"speedMultiplier", "must not be 0 (leaving the area divides by it)"};
    }
    if (jumpMultiplier == 0.0f) {
        return ObstacleDataProblem{"jumpMultiplier", "must not be 0 (leaving the area divides by it)"};
    }
    return std::nullopt;
}

void ForceArea::ApplyAreaForce(ObstacleRider& runner) const {
    // Both factors stand or fall together: speed 2 with jump 0 applies nothing, not even the
    // speed.
    if (IsInert()) return;
    runner.ApplyAreaForce(speedMultiplier, jumpMultiplier, disableWallDirection);
}

}  // namespace game
