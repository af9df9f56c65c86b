#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/obstacles/PlatformBase.h"

#include <vector>

namespace game {

// A surface on which runners slide: the state detection turns them to the exit direction and
// multiplies their speed by the slide power, constant or falling off toward the lower end.
class SlidePlatform : public PlatformBase, public IObstacleDataCheck {
    ENGINE_COMPONENT(SlidePlatform)

public:
    float slideSpeedPower = 0.0f;
    bool useDistancePower = false;  // scale the power by the distance still ahead
    float distancePower = 1.0f;
    float enterRange = 0.5f;  // where the design-time path starts, start (0) to finish (1) marker
    std::vector<engine::Vector3> jumpPath;
    engine::Ref<engine::Transform> distanceStartTransform;   // upper end
    engine::Ref<engine::Transform> distanceFinishTransform;  // lower end
    bool simulationEnabled = false;                          // whether the last start-point search found this slide

    void Describe(engine::FieldVisitor& v) override;

    // The speed factor for a runner that starts sliding at `point`.
    float GetSlidePower(const engine::Vector3& point) const;
    // Where a design-time slide path starts: on this slide below the marker line, or zero.
    engine::Vector3 GetSlideStartPoint();
    // Level-editor actions: simulate the slide from its start point and keep it; forget it.
    void CalculateJumpPath();
    void ResetPath() { jumpPath.clear(); }

    // With the distance power on, the markers must exist and stand apart (the power divides by
    // their distance); otherwise the slide gives the neutral factor 1.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;

protected:
    void Awake() override;
};

}  // namespace game
