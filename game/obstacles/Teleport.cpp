#include "game/obstacles/Teleport.h"

#include "game/race/Controller.h"

namespace game {

void Teleport::Awake() { ReportObstacleDataOnLoad(*this, *this); }

std::optional<ObstacleDataProblem> Teleport::FindDataProblem() const {
    if (!teleportPosition) return ObstacleDataProblem{"teleportPosition", "the target is missing"};
    return std::nullopt;
}

void Teleport::TeleportPlayer(Controller& runner) {
    if (!teleportPosition) return;
    runner.SetMoveDirection(exitDirection);
    runner.transform()->SetPosition(teleportPosition->position());
}

}  // namespace game
