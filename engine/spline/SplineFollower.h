#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

// What a follower does at the ends of an open spline (a closed one always goes round).
enum class SplineWrapMode { Clamp, Loop, PingPong };

ENGINE_ENUM_NAMES(SplineWrapMode, "Clamp", "Loop", "PingPong")

// Moves its object along a spline by arc length: equal distances give equal steps, however the
// control points are spaced. The object is placed at the spline's point (and, with
// `applyRotation`, turned to face the way of travel, world up kept as up).
class SplineFollower : public Behaviour {
    ENGINE_COMPONENT(SplineFollower)

public:
    Ref<Spline> spline;
    float percent = 0.0f;
    SplineWrapMode wrapMode = SplineWrapMode::Clamp;
    bool applyRotation = false;
    int direction = 1;  // +1 toward the end, -1 toward the start; PingPong flips it at the ends

    // Travels `distance` world units (backwards when negative) and places the object. Returns the
    // distance actually travelled (less at a clamped end).
    float Travel(float distance);
    // Puts the object at a percent of the spline.
    void SetPercent(float value);

    void Describe(FieldVisitor& visitor) override;

private:
    void Place();
};

}  // namespace engine
