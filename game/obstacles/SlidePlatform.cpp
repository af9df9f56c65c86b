/*
 * Computes how strongly a slide drives a runner and, for the level editor, where a simulated slide
 * begins. Both uses rest on the start and finish markers: the power compares the runner's distance
 * to the finish with the distance between the markers, and the start search casts a ray down from
 * a point on the line between them. GetSlideStartPoint reports success through simulationEnabled,
 * which CalculateJumpPath reads right after the call.
 */
#include "game/obstacles/SlidePlatform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/PathSimulatorApi.h"

#include <fmt/format.h>

namespace game {

void SlidePlatform::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("slideSpeedPower", slideSpeedPower);
    v.Field("useDistancePower", useDistancePower);
    v.Field("distancePower", distancePower);
    v.Field("enterRange", enterRange);
    v.Field("jumpPath", jumpPath);
    v.Field("distanceStartTransform", distanceStartTransform);
    v.Field("distanceFinishTransform", distanceFinishTransform);
    v.Field("simulationEnabled", simulationEnabled);
}

void SlidePlatform::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> SlidePlatform::FindDataProblem() const {
    // Without the distance power the markers are not needed here, so a slide that lacks them is
    // still valid.
    if (!useDistancePower) return std::nullopt;
    if (!distanceStartTransform) {
        return ObstacleDataProblem{"distanceStartTransform", "the distance power needs the start marker"};
    }
    if (!distanceFinishTransform) {
        return ObstacleDataProblem{"distanceFinishTransform", "the distance power needs the finish marker"};
    }
    if (distanceStartTransform->position() == distanceFinishTransform->position()) {
        return ObstacleDataProblem{"distanceFinishTransform",
                                   "stands at the start marker (the distance power divides by their distance)"};
    }
    return std::nullopt;
}

float SlidePlatform::GetSlidePower(const engine::Vector3& point) const {
    if (!useDistancePower) return slideSpeedPower;
    if (FindDataProblem()) return 1.0f;
    const engine::Vector3 finish = distanceFinishTransform->position();
    const float total = (finish - distanceStartTransform->position()).magnitude();
    // The clamp keeps a runner that lands before the start marker from getting a fraction above 1.
    const float remaining = engine::Mathf::Clamp((finish - point).magnitude(), 0.0f, total);
    const float fraction = remaining / total;
    engine::Debug::Log(fmt::format("{}", fraction));
    // With markers 10 apart, a runner 4 from the finish, slideSpeedPower 2 and distancePower 1.5,
    // the result is 0.4 x 2 x 1.5 = 1.2. At the finish marker it is 0.
    return fraction * slideSpeedPower * distancePower;
}

void SlidePlatform::CalculateJumpPath() {
    PathSimulatorApi* simulator = PathSimulatorApi::ForEditorAction(gameObject()->name());
    if (!simulator) return;
    const engine::Vector3 start = GetSlideStartPoint();
    // Without a start point on the slide the path would start at the world's origin.
    if (!simulationEnabled) {
        engine::Debug::LogWarning(
            fmt::format("{}: no start point on the slide below its markers, no path", gameObject()->name()));
        return;
    }
    jumpPath = simulator->SliderSimulation(start, *this);
    simulator->ResetPlayer();
}

engine::Vector3 SlidePlatform::GetSlideStartPoint() {
    if (!distanceStartTransform || !distanceFinishTransform) {
        simulationEnabled = false;
        return engine::Vector3::zero();
    }
    const engine::Vector3 start = distanceStartTransform->position();
    const engine::Vector3 finish = distanceFinishTransform->position();
    // Raised by one unit so that the ray starts above a surface lying on the marker line. For
    // markers at (0, 10, 0) and (10, 0, 0) and enterRange 0.5, it starts at (5, 6, 0); on layer 8
    // it ends at y -2.
    const engine::Vector3 from = start + (finish - start) * enterRange + engine::Vector3::up();
    // The ray is as long as this object's layer number: that is how far below the line it looks.
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, static_cast<float>(gameObject()->layer()))) {
        if (hit.collider != nullptr && hit.collider->GetComponent<SlidePlatform>() != nullptr) {
            simulationEnabled = true;
            return hit.point;
        }
    }
    // Zero is also a valid position, so callers have to tell a failed search by the flag.
    simulationEnabled = false;
    return engine::Vector3::zero();
}

}  // namespace game
