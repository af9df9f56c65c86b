#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "game/obstacles/ObstacleDataCheck.h"

namespace game {

// A speed surface: the contact dispatch multiplies a runner's speed by the factor while the runner
// touches it (and divides it back out when the contact ends).
class FlipPlatform : public engine::Script, public IObstacleDataCheck {
    ENGINE_COMPONENT(FlipPlatform)

public:
    float speedMultiplier = 0.0f;

    void Describe(engine::FieldVisitor& v) override { v.Field("speedMultiplier", speedMultiplier); }

    float GetSpeedMultipler() const { return speedMultiplier; }

    // A zero factor could never be divided back out: such a surface changes no speed.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;
    bool IsInert() const { return FindDataProblem().has_value(); }

protected:
    void Awake() override;
};

}  // namespace game
