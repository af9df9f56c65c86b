#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/obstacles/PlatformBase.h"

namespace game {

// A straight climb between two markers. Runners inside its trigger are taken from below the line
// by their LadderControl; the controller's own movement then carries them up.
class LadderPlatform : public PlatformBase, public IObstacleDataCheck {
    ENGINE_COMPONENT(LadderPlatform)

public:
    engine::Ref<engine::Transform> startPosition;   // lower end
    engine::Ref<engine::Transform> finishPosition;  // upper end
    float ladderMultiplier = 0.0f;                  // speed factor while climbing

    void Describe(engine::FieldVisitor& v) override;

    engine::Vector3 GetClosestPoint(const engine::Vector3& point) const;
    engine::Vector3 GetLadderDirection() const;
    float GetLadderMultiplier() const { return ladderMultiplier; }

    // Markers missing or a zero multiplier (which the exit divides by): the ladder takes no one.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;
    bool IsInert() const { return FindDataProblem().has_value(); }

protected:
    void Awake() override;
};

}  // namespace game
