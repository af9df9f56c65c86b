#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"

namespace game {

class ObstacleRider;

// Moves a runner that enters it to another place and turns it to the exit direction; the
// runner's velocity is kept.
class Teleport : public engine::Script, public IObstacleDataCheck {
    ENGINE_COMPONENT(Teleport)

public:
    engine::Ref<engine::Transform> teleportPosition;
    engine::Vector3 exitDirection;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("teleportPosition", teleportPosition);
        v.Field("exitDirection", exitDirection);
    }

    void TeleportPlayer(ObstacleRider& runner);

    // Without a target the teleport does nothing.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;

protected:
    void Awake() override;
};

}  // namespace game
