/*
 * Keeps an object's place on a spline as a percent and turns travelled distance into a new
 * percent, applying the end rule in between. Travel and SetPercent change the percent first and
 * then call Place, which moves the object; writing the fields directly moves nothing until one of
 * them runs.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

float SplineFollower::Travel(float distance) {
    const Spline* path = spline.get();
    if (!path) return 0.0f;
    const SplineCurve& curve = path->Curve();
    const float total = curve.length();
    if (total <= 0.0f) {
        Place();
        return 0.0f;
    }
    const float start = curve.DistanceAt(percent);
    // A negative distance and a negative direction cancel out: together they move toward the end.
    float reached = start + distance * static_cast<float>(direction >= 0 ? 1 : -1);
    float travelled = Mathf::Abs(distance);
    if (curve.closed() || wrapMode == SplineWrapMode::Loop) {
        reached = Mathf::Repeat(reached, total);
    } else if (wrapMode == SplineWrapMode::PingPong) {
        // Bounces at the ends; an odd number of bounces turns the follower round.
        const float bounces = std::floor(reached / total);
        // With length 10, 8 + 5 = 13 is one bounce: the direction flips and the position becomes
        // 7. The flip comes before Place, so the object already faces the way back.
        if (std::fmod(bounces, 2.0f) != 0.0f) direction = -direction;
        reached = Mathf::PingPong(reached, total);
    } else {
        const float clamped = Mathf::Clamp(reached, 0.0f, total);
        travelled = Mathf::Abs(clamped - start);
        reached = clamped;
    }
    percent = curve.PercentAt(reached);
    Place();
    return travelled;
}

void SplineFollower::SetPercent(float value) {
    percent = Mathf::Clamp01(value);
    Place();
}

void SplineFollower::Place() {
    const Spline* path = spline.get();
    if (!path || !transform()) return;
    const SplineCurve& curve = path->Curve();
    transform()->SetPosition(curve.Evaluate(percent));
    if (applyRotation) {
        Vector3 forward = curve.EvaluateDirection(percent);
        if (direction < 0) forward = -forward;
        // Without a direction the present rotation is kept.
        if (forward != Vector3::zero()) transform()->SetRotation(Quaternion::LookRotation(forward));
    }
}

void SplineFollower::Describe(FieldVisitor& visitor) {
    visitor.Field("spline", spline);
    visitor.Field("percent", percent);
    visitor.Field("wrapMode", wrapMode);
    visitor.Field("applyRotation", applyRotation);
    visitor.Field("direction", direction);
}

}  // namespace engine
