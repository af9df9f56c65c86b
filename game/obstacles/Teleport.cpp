/*
 * Moves a runner to the target marker, applying the exit direction first and then placing its
 * body; without a target the call leaves both direction and position untouched.
 */
#include "game/obstacles/Teleport.h"

#include "engine/core/Transform.h"
#include "game/obstacles/ObstacleRider.h"

namespace game {

void Teleport::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> Teleport::FindDataProblem() const {
    if (!teleportPosition) return ObstacleDataProblem{"teleportPosition", "the target is missing"};
    return std::nullopt;
}

void Teleport::TeleportPlayer(ObstacleRider& runner) {
    if (!teleportPosition) return;
    runner.SetMoveDirection(exitDirection);
    runner.RiderBody()->SetPosition(teleportPosition->position());
}

}  // namespace game
