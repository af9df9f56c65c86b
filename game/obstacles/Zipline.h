#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/obstacles/PlatformBase.h"

namespace game {

// A straight cable between two markers. Runners inside its trigger are hung below the cable by
// their ZiplineControl and carried to the finish marker by the controller's movement.
class Zipline : public PlatformBase, public IObstacleDataCheck {
    ENGINE_COMPONENT(Zipline)

public:
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> finishPosition;  // where the ride ends
    float speedMultiplier = 0.0f;                   // speed factor while riding

    void Describe(engine::FieldVisitor& v) override;

    engine::Vector3 GetClosestPoint(const engine::Vector3& point) const;
    // Along the cable, flattened onto the course plane (z dropped, not normalised again).
    engine::Vector3 GetZiplineDirection() const;
    engine::Vector3 GetFinishPosition() const;
    float GetZiplineMultiplier() const { return speedMultiplier; }
    // Level-editor action: logs the ride time of the whole cable for a runner of move speed 9.5.
    void CalculateFullTime() const;

    // Markers missing or a zero multiplier (the ride time and the dismount divide by it): the
    // zipline takes no one.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;
    bool IsInert() const { return FindDataProblem().has_value(); }

protected:
    void Awake() override;
};

}  // namespace game
