#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "game/obstacles/ObstacleDataCheck.h"

namespace game {

class ObstacleRider;

// An area that scales a runner's speed and jump power while the runner is inside (the controller
// keeps the factors until it lands on ground without a force area).
class ForceArea : public engine::Script, public IObstacleDataCheck {
    ENGINE_COMPONENT(ForceArea)

public:
    bool disableWallDirection = false;
    float speedMultiplier = 0.0f;
    float jumpMultiplier = 0.0f;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("disableWallDirection", disableWallDirection);
        v.Field("speedMultiplier", speedMultiplier);
        v.Field("jumpMultiplier", jumpMultiplier);
    }

    void ApplyAreaForce(ObstacleRider& runner) const;

    // A zero factor could never be divided back out of the runner's speed or jump power: such an
    // area applies nothing.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;
    bool IsInert() const { return FindDataProblem().has_value(); }

protected:
    void Awake() override;
};

}  // namespace game
