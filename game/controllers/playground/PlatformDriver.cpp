/*
 * Computes the whole pose from the start pose and the elapsed time at each physics step, so small
 * errors of single moves do not pile up.
 */
#include "game/controllers/playground/PlatformDriver.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace controllers {

void PlaygroundPlatformDriver::Describe(engine::FieldVisitor& v) {
    v.Field("travel", travel);
    v.Field("period", period);
    v.Field("turnSpeed", turnSpeed);
}

void PlaygroundPlatformDriver::Start() {
    start_ = transform()->position();
    startRotation_ = transform()->rotation();
}

void PlaygroundPlatformDriver::FixedUpdate() {
    elapsed_ += engine::Time::deltaTime();
    // With period 4, PingPong gets 1 after 2 s (the far end) and 2 after 4 s (back at the start);
    // a period of zero or less stops the travel but not the turning.
    const float share = period > 0.0f ? engine::Mathf::PingPong(elapsed_ * 2.0f / period, 1.0f) : 0.0f;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(turnSpeed * elapsed_, engine::Vector3::up());
    transform()->SetPositionAndRotation(start_ + travel * share, turn * startRotation_);
}

}  // namespace controllers
